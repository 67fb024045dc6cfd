/*
 * Runs the main menu: its music, Play button, activity entrances and the puppy's reactions.
 * Prepare records where the player came from and whether the journey guide is due; PlayInAnimation
 * uses the first to choose its timeline and the second to decide whether the guide opens. The in
 * and out animations share one sequence, and the entrance controller adds its own tweens to it.
 * While events are connected, a message each second looks for a puppy reward, and other pages can
 * start the main play by message.
 */
#include "meta/pages/HomePage.h"

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "meta/CommonHandler.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/home/HomeArg.h"
#include "meta/pages/BackgroundPage.h"
#include "meta/pages/DebugInput.h"
#include "meta/puppy/PuppyHandler.h"
#include "platform/abtest/AbTestMgr.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/push/PushMgr.h"
#include "play/main/MainPlayHandler.h"
#include "ui/bindings/HomeUI.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/ImageLocalize.h"
#include "ui/widgets/PuppyController.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HomePage);

using Platform::Analyze::BtnClick;
using Platform::Analyze::GameScrShow;

namespace {
constexpr float PopTime = 0.16666667f;
constexpr float SettleTime = 0.1f;
constexpr float LogoPopTime = 0.23333333f;
constexpr float LogoSettleTime = 0.13333334f;

// Hands the tween back, so the ease can be set inside an Insert call.
engine::TweenPtr OutCubic(engine::TweenPtr tween) {
    tween->SetEase(engine::Ease::OutCubic);
    return tween;
}

constexpr float PuppyGreetingTime = 0.46f;

// The home background's puppy, while it is registered.
PuppyController* HomePuppy() {
    PuppyDataMgr* data = DataMgr::Inst ? DataMgr::Inst->PuppyDataMgr.get() : nullptr;
    PuppyController* puppy = nullptr;
    return data && data->TryGetPuppy(PuppyDataMgr::HomePuppyId, puppy) ? puppy : nullptr;
}

int MainLevel() {
    // Level 1 stands in while the play data is absent.
    return DataMgr::Inst && DataMgr::Inst->MainPlayDataMgr ? DataMgr::Inst->MainPlayDataMgr->StageData.LevelIndex() : 1;
}
}  // namespace

void HomePage::Init() {
    GamePage::Init();
    PlayDefaultSound = false;
    ClickBlankClose = false;
    TopInfo = ::game::TopInfo(LeftState::Settings, RightState::Shop);
    _ui = dynamic_cast<HomeUI*>(BaseUI);
    if (!_ui) return;
    ButtonExtension::AddListener(_ui->PlayUIButton, [this] { OnPlayButtonClick(); });
    _homeEntranceController.InitHomeEntranceInfos(_ui->LeftActivityEntranceGo);
    DebugInput::AddTo(_ui->Content ? _ui->Content->GetNode() : GetNode());
}

void HomePage::LocaleTranslate() {
    if (_ui && _ui->GameLogoGo)
        if (auto* logo = _ui->GameLogoGo->GetComponent<ImageLocalize>()) logo->Load();
}

void HomePage::PlayHomeMusic() {
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr)
        GameMgr::Inst->SoundMgr->PlayMusic(AudioIndex::Home, 0, PitchLevel::Level5, 1, 0);
}

void HomePage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    HomeHandler::JudgeActivityOpen();
    auto* home = dynamic_cast<HomeArg*>(arg.get());
    // Opened without a HomeArg, or with one that names no page, home counts as reached from the
    // main play. PlayInAnimation compares this pointer by address.
    _from = home && home->From ? home->From : &UIType::MainPlay;
    Messager::Dispatch<const UIType*>(MessageCmd::OnShowHome, _from);
    CommonHandler::DoSetCurrentScr(GameScr::Home);
    PlayHomeMusic();
    if (_ui && _ui->PlayLevelText) _ui->PlayLevelText->Lang("Common_Btn_Level", static_cast<float>(MainLevel()));
    if (PushMgr::Inst && PushMgr::Inst->HasForceReward) PushMgr::Inst->ScheduleAllNotify(false);
    BackgroundPage* background = UIMgr::Inst ? UIMgr::Inst->GetBackgroundPage() : nullptr;
    if (background && _ui && _ui->PlayBtnRootGo && _ui->PlayBtnRootGo->Parent()) {
        const engine::Vec3 puppy = background->PuppyInitPosition;
        // The puppy belongs to the background page, so its position is converted into the space of
        // the button's parent before use as a local position. If that gave y = 300 and
        // PlayBelowPuppy were 200, the button would sit at y = 100, with x held at 0.
        engine::Vec2 local = _ui->PlayBtnRootGo->Parent()->InverseTransformPoint({puppy.x, puppy.y});
        _ui->PlayBtnRootGo->SetLocalPosition({0, local.y - PlayBelowPuppy, 0});
    }
    _homeEntranceController.Prepare();
    if (AbTestMgr::Inst) AbTestMgr::Inst->StainJourney();
    JourneyDataMgr* journey = DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
    // Decided once per opening. While it is true, CheckPuppyDailyReward holds the reward bubble
    // back.
    _showJourneyGuide = journey && journey->IsOpen && !journey->AlreadyShownNewbieGuide();
}

void HomePage::PlayInAnimation(Callback callback) {
    // A sequence still running would go on scaling the same logo and button against the new one.
    if (_sequence) _sequence->Kill();
    _sequence = engine::Tweens::MakeSequence();
    _sequence->SetTarget(this);
    engine::Node* logo = _ui ? _ui->GameLogoGo : nullptr;
    engine::Node* play = _ui ? _ui->PlayBtnRootGo : nullptr;
    if (_from == &UIType::Loading) {
        // The first home of the run: the logo's own show, then the Play button pops in.
        if (logo) logo->SetLocalScale({1, 1, 1});
        if (_ui && _ui->GameLogoAnim) _ui->GameLogoAnim->Play("LogoShow");
        // The callback fires later, when the page may be gone; the handle then yields null and the
        // greeting is skipped. The same holds for the guide callback in the other branch.
        engine::Handle<HomePage> self(this);
        _sequence->InsertCallback(PuppyGreetingTime, [self] {
            if (HomePage* page = self.GetLive()) page->GreetWithPuppy();
        });
        if (play) {
            // Hidden at once, because its first tween starts only at 0.86 s. It grows to 1.2 by
            // about 1.03 s, where the next tween takes over and settles it at 1 by about 1.13 s.
            play->SetLocalScale({0, 0, 0});
            _sequence->Insert(0.86f, OutCubic(engine::Tweens::Scale(play, 1.2f, PopTime)));
            _sequence->Insert(1.0266666f, engine::Tweens::Scale(play, 1.0f, SettleTime));
        }
    } else {
        // Coming from the main play delays everything by 0.13 s. The logo then grows until 0.37 s
        // and settles by 0.5 s, while the button grows from 0.3 to 0.47 s and settles by 0.57 s.
        // From other pages the same steps start at 0.
        const float t0 = _from == &UIType::MainPlay ? 0.13333334f : 0.0f;
        if (logo) {
            _sequence->Insert(t0, OutCubic(engine::Tweens::Scale(logo, 1.2f, LogoPopTime)));
            _sequence->Insert(t0 + LogoPopTime, engine::Tweens::Scale(logo, 1.0f, LogoSettleTime));
        }
        if (play) {
            _sequence->Insert(t0 + PopTime, OutCubic(engine::Tweens::Scale(play, 1.2f, PopTime)));
            _sequence->Insert(t0 + 0.33333334f, engine::Tweens::Scale(play, 1.0f, SettleTime));
        }
        engine::Handle<HomePage> self(this);
        // Appended after the logo and button tweens but before the entrances are added, so the
        // guide waits for the pops to finish. On the first home of the run GreetWithPuppy opens it
        // instead.
        _sequence->AppendCallback([self] {
            if (HomePage* page = self.GetLive(); page && page->_showJourneyGuide) page->ShowJourneyGuide();
        });
    }
    _homeEntranceController.PlayInAnimation(_sequence);
    // Appended after the entrance controller has added its part, so the caller is told once the
    // whole sequence is through.
    _sequence->AppendCallback(std::move(callback));
}

void HomePage::PlayOutAnimation(Callback callback) {
    Messager::Dispatch<>(MessageCmd::TopHide);
    if (_sequence) _sequence->Kill();
    _sequence = engine::Tweens::MakeSequence();
    _sequence->SetTarget(this);
    if (_ui && _ui->GameLogoGo) _sequence->Insert(0, engine::Tweens::Scale(_ui->GameLogoGo, 0.0f, LogoPopTime));
    // Starts while the logo is still shrinking: the logo runs from 0 to 0.23 s, the button from
    // 0.17 to 0.33 s.
    if (_ui && _ui->PlayBtnRootGo) _sequence->Insert(PopTime, engine::Tweens::Scale(_ui->PlayBtnRootGo, 0.0f, PopTime));
    _homeEntranceController.PlayOutAnimation(_sequence);
    _sequence->AppendCallback(std::move(callback));
}

void HomePage::AddEvent() {
    GamePage::AddEvent();
    Messager::Add(MessageCmd::OnSecondUpdate, this, &HomePage::CheckPuppyDailyReward);
    Messager::Add(MessageCmd::ActivityStartMainPlay, this, &HomePage::TryStartMainPlay);
    Messager::Add(MessageCmd::OnJourneyGuideClose, this, &HomePage::OnJourneyGuideClose);
    _homeEntranceController.AddEvent();
    // Held under this key only while events are connected; RemoveEvent takes it away again.
    if (AbstractUIManager* ui = Manager(); ui && _ui) ui->AddTransform(MainPlayBtnHomeTransform, _ui->PlayGo);
}

void HomePage::RemoveEvent() {
    GamePage::RemoveEvent();
    Messager::Remove(MessageCmd::OnSecondUpdate, this, &HomePage::CheckPuppyDailyReward);
    Messager::Remove(MessageCmd::ActivityStartMainPlay, this, &HomePage::TryStartMainPlay);
    Messager::Remove(MessageCmd::OnJourneyGuideClose, this, &HomePage::OnJourneyGuideClose);
    _homeEntranceController.RemoveEvent();
    if (AbstractUIManager* ui = Manager()) ui->RemoveTransform(MainPlayBtnHomeTransform);
}

bool HomePage::OnBack() {
    // Returning false leaves the back press unhandled here, so the quit page cannot be opened in
    // the middle of a transition.
    if (!CanEnterStack || IsPlaying || !IsOpening) return false;
    if (AbstractUIManager* ui = Manager()) ui->OpenPage(UIType::Quit);
    return true;
}

void HomePage::OnReveal() {
    GamePage::OnReveal();
    _homeEntranceController.OnReveal();
    // Music and top bar are set again because the page that covered this one may have changed
    // them.
    PlayHomeMusic();
    if (TopInfo)
        Messager::Dispatch<::game::TopInfo, const ::game::BaseUIType*>(MessageCmd::TopRefresh, *TopInfo, BaseUIType);
}

void HomePage::OnPlayButtonClick() {
    AnalyzeMgr::SendBtnClick(BtnClick::BtnNameEnum::BtnNamePlayBtn, BtnClick::SourceEnum::SourceHomeScr);
    StartMainPlay(&UIType::Home);
}

void HomePage::StartMainPlay(const ::game::BaseUIType* formUi) {
    // The origin matters for analytics alone; the game mode is started as coming from Home
    // whichever page asked.
    SendGameScrEvent(formUi);
    MainPlayHandler::TryStartGameMode(UIType::Home);
}

void HomePage::TryStartMainPlay(const ::game::BaseUIType* formUi) {
    StartMainPlay(formUi);
}

void HomePage::SendGameScrEvent(const ::game::BaseUIType* fromUi) {
    // Compared by address, so a start requested by another page sends no event from here.
    if (fromUi == &UIType::Home)
        AnalyzeMgr::SendGameScrShow(GameScrShow::ScrNameEnum::ScrNameMgScr, GameScrShow::SourceEnum::SourceHomeScr);
}

void HomePage::GreetWithPuppy() {
    PuppyController* puppy = HomePuppy();
    // A puppy that was found proves that DataMgr and PuppyDataMgr exist, so the last branch uses
    // them without a test.
    if (!puppy) return;
    // One reaction at most, in order of weight: the guide, then a reward that is ready, then the
    // welcome. The welcome's flag is set only in its own branch, so a guide or a reward does not
    // use it up.
    if (_showJourneyGuide) {
        ShowJourneyGuide();
    } else if (PuppyHandler::CheckDailyReward()) {
        puppy->ShowPuppyReward();
    } else if (PuppyDataMgr* data = DataMgr::Inst->PuppyDataMgr.get(); !data->IsBarkedThisSession()) {
        data->SetIsBarkedThisSession(true);
        puppy->ShowPuppyWelcome();
    }
}

void HomePage::ShowJourneyGuide() {
    PuppyController* puppy = HomePuppy();
    // Leaves before anything is recorded, so without a puppy the guide stays due for a later
    // opening.
    if (!puppy) return;
    // Recorded before the page opens, so the guide shows once even if this run ends while it is up.
    if (JourneyDataMgr* journey = DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr)
        journey->UpdateHasShowNewbie(true);
    puppy->ShowPuppyJourneyGuide();
    if (AbstractUIManager* ui = Manager()) ui->OpenPage(UIType::JourneyGuide);
}

void HomePage::CheckPuppyDailyReward() {
    // The guide goes before the reward bubble.
    if (_showJourneyGuide || !PuppyHandler::CheckDailyReward()) return;
    // Runs on each OnSecondUpdate, so a reward that becomes ready while the player waits here
    // shows up without reopening the page.
    if (PuppyController* puppy = HomePuppy()) puppy->ShowPuppyReward();
}

void HomePage::OnJourneyGuideClose(bool isClickJourneyTab) {
    // Closed by the tab itself, the switch closes this page anyway.
    if (!isClickJourneyTab) _showJourneyGuide = false;
}

}  // namespace game
