/*
 * Shows the result of a cleared level and leads on to the next level or home. Prepare reads the
 * rules, which already stand on the next level, and sets the texts, the bar's starting value and
 * the puppy's place. PlayInAnimation then runs one timed sequence: puppy, chat line, title, bar
 * fill, the gift if the chapter is full, entrances, paws and the button. InAnimComplete unlocks
 * the Next button. A way out first stores its choice in _nextPage and then closes the page;
 * PlayOutAnimation reads that choice to time the fade, and ShowNextPage acts on it.
 */
#include "play/main/MainPlayFinishPage.h"

#include <algorithm>
#include <string>

#include "core/ConfigMgr.h"
#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/bundles/ResMgr.h"
#include "core/data/DataMgr.h"
#include "core/sound/SoundMgr.h"
#include "core/store/RestoreData.h"
#include "engine/anim/SkeletonView.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/loop/Random.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "meta/CommonHandler.h"
#include "meta/FinishEntranceController.h"
#include "meta/home/HomeArg.h"
#include "meta/home/HomeViewMgr.h"
#include "meta/pages/BackgroundPage.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayFinishArg.h"
#include "play/main/MainPlayHandler.h"
#include "ui/bindings/MainPlayFinishUI.h"
#include "ui/effects/PfxMgr.h"
#include "ui/framework/AbstractUIManager.h"
#include "ui/framework/TweenExtension.h"
#include "ui/framework/UIType.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/ChatBarItem.h"
#include "ui/widgets/PuppySkeleton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MainPlayFinishPage);

using Platform::Analyze::BtnClick;
using Platform::Analyze::DlgShow;
using Platform::Analyze::GameScrShow;
using Platform::Analyze::ScrShow;

namespace {
// Null while there is no DataMgr, so callers check the result before reading the level's data.
MainPlayDataMgr* Main() {
    return DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
}

void Fade(engine::CanvasGroup* group, float alpha) {
    if (group) group->alpha = alpha;
}
}  // namespace

// Defined here, where FinishEntranceController is a complete type; the header only declares it,
// and the unique_ptr member needs the full type to destroy it.
MainPlayFinishPage::MainPlayFinishPage() = default;
MainPlayFinishPage::~MainPlayFinishPage() = default;

// Wires up what outlives a single opening: the button's listener, the chat bar, the puppy's
// skeletons and the entrance controller. What depends on the cleared level is left to Prepare.
void MainPlayFinishPage::Init() {
    GamePage::Init();
    TopInfo = ::game::TopInfo(LeftState::BackAndDic, RightState::Shop);
    ClickBlankClose = false;
    // Null when the bound UI is of another type. The methods below check _ui for that reason, and
    // both animations then skip their sequence and still call their callback.
    _ui = dynamic_cast<MainPlayFinishUI*>(BaseUI);
    if (_ui) ButtonExtension::AddListener(_ui->LevelNewGameUIButton, [this] { OnClickNewGameBtn(); });
    if (_ui && _ui->ChatBarItemGo) {
        _chatBarItem = _ui->ChatBarItemGo->GetOrAddComponent<ChatBarItem>();
        _chatBarItem->Init(nullptr);
    }
    if (_ui && _ui->Puppy3SkeletonAnim) _ui->Puppy3SkeletonAnim->SetSkeletonData(PuppySkeleton::Puppy());
    if (_ui && _ui->PuppyPawSkeletonAnim) _ui->PuppyPawSkeletonAnim->SetSkeletonData(PuppySkeleton::Paw());
    // The puppy's unscaled size, measured once; SetPuppyBgRadius multiplies its width by the
    // bone's scale to size the disc.
    if (_ui && _ui->Puppy3Trans) _cachedPuppyBgSize = {_ui->Puppy3Trans->rect().width, _ui->Puppy3Trans->rect().height};
    _finishEntranceController = std::make_unique<FinishEntranceController>();
    _finishEntranceController->InitFinishEntranceInfos(_ui ? _ui->LeftActivityEntranceGo : nullptr);
}

void MainPlayFinishPage::SetInputActive(bool active) {
    // Only the global lock: the page's own blocker is switched by the in-animation.
    if (_finishEntranceController) _finishEntranceController->SetInputActive(active);
}

// The puppy and the gift wrapper have canvases of their own, so they are switched here along with
// the base page. The gift's raycaster follows too, so that a hidden gift takes no touches.
void MainPlayFinishPage::SetVisible(bool visible) {
    GamePage::SetVisible(visible);
    if (!_ui) return;
    if (_ui->PuppyCanvas) _ui->PuppyCanvas->SetEnabled(visible);
    if (_ui->GiftWrapperCanvas) _ui->GiftWrapperCanvas->SetEnabled(visible);
    if (_ui->GiftWrapperGraphicRaycaster) _ui->GiftWrapperGraphicRaycaster->SetEnabled(visible);
}

// True when the cleared level fills the chapter's bar: 50 of 50 gives 1.0, while 49 of 50 gives
// 0.98 and does not. PlayInAnimation uses the same 0.99 limit to decide whether the gift opens, so
// the two must change together.
bool MainPlayFinishPage::OpensGift() const {
    return _lastSectionCount > 0 && static_cast<float>(_lastVerseLevel) / static_cast<float>(_lastSectionCount) > 0.99f;
}

// Fills the page for one opening and resets what the last one left. It has to run before
// PlayInAnimation, which takes its bar values from the _last fields set here.
void MainPlayFinishPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    auto* finishArg = dynamic_cast<MainPlayFinishArg*>(arg.get());
    // The origin is compared by address below, so it has to point at the UIType object itself and
    // not at a copy. With no argument, or one without an origin, the main play page is assumed.
    _from = finishArg && finishArg->From ? finishArg->From : &UIType::MainPlay;
    Messager::Dispatch<bool>(MessageCmd::TopClick, true);
    if (_from == &UIType::MainPlay)
        AnalyzeMgr::SendDlgShow(DlgShow::DlgNameEnum::DlgNameLevelResultDlg, DlgShow::SourceEnum::SourceMgScr,
                                DlgShow::TimingEnum::TimingAuto);
    CommonHandler::DoSetCurrentScr(GameScr::PlayFinish);
    // The rules have moved on to the next level already: the cleared one is the one before.
    if (MainPlayDataMgr* data = Main()) {
        const auto& stage = data->StageData;
        _lastVerseLevel = stage.GetLastLevelVerseLevel();
        _lastSection = stage.GetLastLevelVerseSection();
        // With the rules on level 8, the cleared level is 7: the title names 7 and the Next button
        // names 8. If level 8 is the first of its chapter (VerseLevel 1), the button speaks of the
        // next chapter instead.
        _lastLevelIndex = stage.LevelIndex() - 1;
        // A chapter of no levels cannot fill a bar; it counts as one.
        _lastSectionCount = std::max(1, ConfigMgr::GetSectionLevelCount(_lastSection));
        if (_ui && _ui->NextLevelInfoText)
            _ui->NextLevelInfoText->SetText(
                stage.VerseLevel == 1
                    ? LocaleMgr::TranslateFromLocaleKey("Result_Btn_Next_Chapter")
                    : LocaleMgr::TranslateFromLocaleKey("Common_Btn_Level", std::to_string(stage.LevelIndex())));
    }
    if (_ui) {
        if (_ui->LevelCompletedText)
            _ui->LevelCompletedText->Lang("Result_Level_Clear_Content", std::to_string(_lastLevelIndex));
        // The bar starts one level short so that the in-animation can fill the last step. For
        // level 3 of 10 it starts at 0.2 and later moves to 0.3, and for the first level of a
        // chapter it starts at 0. The text beside it shows 3/10 from the start.
        if (_ui->ProgressBarSlider)
            _ui->ProgressBarSlider->SetValueWithoutNotify(static_cast<float>(_lastVerseLevel - 1) /
                                                          static_cast<float>(_lastSectionCount));
        if (_ui->ProgressText)
            _ui->ProgressText->SetText(std::to_string(_lastVerseLevel) + "/" + std::to_string(_lastSectionCount));
        if (_ui->GiftWrapperAnim) _ui->GiftWrapperAnim->Play("GiftClose");
        Fade(_ui->CoinCanvasGroup, 1);
        if (_ui->CoinCountText) _ui->CoinCountText->SetText("+" + std::to_string(ChapterCoins));
        // Under the title, the theme of the level just cleared (the record still holds it).
        MainPlayDataMgr* data = Main();
        if (_ui->ChapterTextText && data && data->RestoreData().Config)
            _ui->ChapterTextText->SetText(LocaleMgr::TranslateLevelTitle(data->RestoreData().Config->title));
        if (_chatBarItem) _chatBarItem->Reset();
    }
    // Presses on the Next button are ignored until InAnimComplete sets this.
    _canClickPage = false;
    if (_finishEntranceController) _finishEntranceController->Prepare();
    PlayGameSound(AudioIndex::ResultStart);
    // Clears the choice of the previous opening; if the page closes with no new choice,
    // ShowNextPage opens nothing.
    _nextPage = NextPage::None;
    // The buttons sit under the backdrop's puppy, wherever the screen's height puts it.
    BackgroundPage* background = UIMgr::Inst ? UIMgr::Inst->GetBackgroundPage() : nullptr;
    engine::Node* buttons = _ui && _ui->ButtonsTrans ? _ui->ButtonsTrans->GetNode() : nullptr;
    if (background && buttons && buttons->Parent()) {
        // The backdrop puppy's rest point is turned into the space of the buttons' parent, because
        // the local position set next is measured there. A puppy at y -200 puts the buttons at y
        // -320.
        const engine::Vec2 puppy = buttons->Parent()->InverseTransformPoint(background->PuppyInitPosition.xy());
        buttons->SetLocalPosition({0, puppy.y - ButtonsBelowPuppy, 0});
    }
    // Comes after the buttons have been moved, since it measures where the Next button's top edge
    // now is.
    PlacePuppyOnButton();
}

void MainPlayFinishPage::PlacePuppyOnButton() {
    engine::Node* puppy = _ui ? _ui->PuppyGo : nullptr;
    engine::RectTransform* paw = _ui ? _ui->PuppyPawTrans : nullptr;
    engine::RectTransform* button = _ui ? _ui->LevelNewGameTrans : nullptr;
    engine::Node* space = puppy ? puppy->Parent() : nullptr;
    // The paw must be a direct child of the puppy, because its foot is measured below in the
    // puppy's local space. If a part is absent or parented otherwise, the puppy keeps its place.
    if (!space || !paw || !button || !button->GetNode()->Parent() || paw->GetNode()->Parent() != puppy) return;
    // The front paws are drawn lying over an edge at the foot of the puppy's frame: the Next button's top is that
    // edge, so the puppy peeks over the button instead of stopping flat in mid-air. Unscaled measures: the
    // button grows in from half its size and the puppy from nothing.
    engine::Node* buttonNode = button->GetNode();
    const engine::Vec3 buttonLocal = buttonNode->LocalPosition();
    // The edge goes from the button's parent space to world space and then into the space of the
    // puppy's parent. Going through the parent keeps the button's own scale out of the result.
    const float buttonTop = space
                                ->InverseTransformPoint(buttonNode->Parent()->TransformPoint(
                                    {buttonLocal.x, buttonLocal.y + button->rect().yMax()}))
                                .y;
    const float pawFoot = paw->GetNode()->LocalPosition().y + paw->rect().yMin();
    engine::Vec3 local = puppy->LocalPosition();
    // Puts the paws' foot PawsOverButton below the button's top. With the top at 100 and the foot
    // at -150 in the puppy's space, the puppy goes to 240, and the foot lands at 240 - 150 = 90.
    local.y = buttonTop - PawsOverButton - pawFoot;
    puppy->SetLocalPosition(local);
}

void MainPlayFinishPage::AddEvent() {
    GamePage::AddEvent();
    Messager::Add(MessageCmd::ActivityStartMainPlay,
                  Action<const ::game::BaseUIType*>(this, &MainPlayFinishPage::TryStartPlay));
    if (_finishEntranceController) _finishEntranceController->AddEvent();
}

// Undoes AddEvent in reverse order. The handler has to name the same message, object and method as
// the one added there.
void MainPlayFinishPage::RemoveEvent() {
    if (_finishEntranceController) _finishEntranceController->RemoveEvent();
    Messager::Remove(MessageCmd::ActivityStartMainPlay,
                     Action<const ::game::BaseUIType*>(this, &MainPlayFinishPage::TryStartPlay));
    GamePage::RemoveEvent();
}

// Builds the whole entrance as one sequence. Inserted steps sit at fixed times, and appended ones
// follow whatever is longest so far, so the order of the calls below matters from the gift
// onwards.
void MainPlayFinishPage::PlayInAnimation(Callback callback) {
    const float black = Manager() ? Manager()->Settings.BlackColor : UISettings{}.BlackColor;
    if (BaseUI && BaseUI->BlackImage) {
        BaseUI->BlackImage->color.a = 0;
        TweenExtension::FadeAlpha(BaseUI->BlackImage, black, InDuration);
    }
    if (!_ui) {
        callback();
        return;
    }
    // From here OnUpdate sizes the puppy's disc every frame. The last callback of the sequence
    // turns it off, well after the bone's scaling has ended.
    _enablePuppyMaterialUpdate = true;
    Fade(_gameUI ? _gameUI->ContentCanvasGroup : nullptr, 1);
    if (_ui->PuppyGo) _ui->PuppyGo->SetActive(false);
    Fade(_ui->ProgressBarCanvasGroup, 1);
    Fade(_ui->LevelFinishCanvasGroup, 0);
    Fade(_ui->ButtonsCanvasGroup, 0);
    if (_ui->LevelNewGameGo) _ui->LevelNewGameGo->SetLocalScale({0.5f, 0.5f, 1});
    // A sequence left from an earlier opening would go on driving the same nodes, so it is stopped
    // before a new one is built.
    engine::Tweens::KillAndReset(_enterSequence);
    // The callbacks hold this handle instead of the bare pointer, and each asks for the live page
    // before touching it.
    engine::Handle<MainPlayFinishPage> self(this);
    auto s = engine::Tweens::MakeSequence();
    // The entrances' steps in it belong to the page: the sequence goes when the page goes.
    s->SetTarget(this);
    // While the sequence runs the page takes no touches, but a page opened above it by an entrance does.
    s->InsertCallback(0, [self] {
        if (MainPlayFinishPage* page = self.GetLive()) {
            page->SetInputActive(true);
            page->SetInputActivePage(false);
            Messager::Dispatch<bool>(MessageCmd::TopClick, false);
        }
    });
    s->InsertCallback(0.13f, [self] {
        if (MainPlayFinishPage* page = self.GetLive()) page->ShowPuppyWin();
    });
    s->InsertCallback(0.8f, [self] {
        MainPlayFinishPage* page = self.GetLive();
        if (!page) return;
        if (page->_ui->GlowGo) {
            page->_ui->GlowGo->SetActive(true);
            if (auto* glow = page->_ui->GlowGo->GetComponent<engine::ParticleSystem>()) glow->Play();
        }
        page->ShowPuppyChatBar();
    });
    if (_ui->LevelFinishCanvasGroup) s->Insert(1.0f, engine::UiTweens::Fade(_ui->LevelFinishCanvasGroup, 1, 0.49f));
    const bool complete = _lastVerseLevel == _lastSectionCount;
    // Where the fill stops: 1 for a finished chapter, otherwise the cleared level's share, such as
    // 0.3 for level 3 of 10.
    const float end = complete ? 1.0f : static_cast<float>(_lastVerseLevel) / static_cast<float>(_lastSectionCount);
    if (_ui->ProgressBarSlider) {
        auto fill = engine::UiTweens::SliderValue(_ui->ProgressBarSlider, end, 0.5f);
        // Sparkles ride the fill's edge while it moves; the bar gives a little bounce as it stops.
        fill->OnStart([self] {
            PlayGameSound(AudioIndex::ResultProgress);
            if (MainPlayFinishPage* page = self.GetLive())
                if (engine::ParticleSystem* head = page->BarHead()) head->Play(false);
        });
        fill->OnComplete([self] {
            MainPlayFinishPage* page = self.GetLive();
            if (!page) return;
            if (page->_ui->ProgressText)
                page->_ui->ProgressText->SetText(std::to_string(page->_lastVerseLevel) + "/" +
                                                 std::to_string(page->_lastSectionCount));
            if (engine::ParticleSystem* head = page->BarHead()) head->Stop(false);
            if (page->_ui->ProgressBarSlider) {
                engine::Node* bar = page->_ui->ProgressBarSlider->GetNode();
                // The bounce is a sequence of its own, tied to the bar, so its 0.26 seconds do not
                // delay the steps that follow the fill.
                auto bounce = engine::Tweens::MakeSequence();
                bounce->Append(engine::Tweens::Scale(bar, engine::Vec3{1.06f, 1.12f, 1}, 0.1f));
                bounce->Append(engine::Tweens::Scale(bar, engine::Vec3{1, 1, 1}, 0.16f));
                bounce->SetTarget(bar);
            }
        });
        // The fill runs from 1.49 to 1.99 seconds, starting as the title's fade ends; the gift
        // opens at the moment it stops.
        s->Insert(1.49f, fill);
    } else {
        // Without a bar, an empty step holds the sequence open until 1.99 seconds, so the appended
        // steps start at the same time as they would after a fill.
        s->InsertCallback(1.99f, [] {});
    }
    if (end > 0.99f) {
        // The chapter's gift opens and shows the coins the level's end paid.
        s->InsertCallback(1.99f, [self] {
            MainPlayFinishPage* page = self.GetLive();
            if (!page) return;
            PlayGameSound(AudioIndex::ChestOpen);
            if (page->_ui->GiftWrapperAnim) page->_ui->GiftWrapperAnim->Play("GiftOpen");
        });
        // About 3.26 seconds in: the coins fly 0.55 seconds after the 0.7166667 that follow the
        // gift's opening. The amount is the same constant as the "+50" label set in Prepare.
        s->InsertCallback(1.99f + 0.7166667f + 0.55f, [self] {
            MainPlayFinishPage* page = self.GetLive();
            if (page && GameMgr::Inst && GameMgr::Inst->PfxMgr)
                GameMgr::Inst->PfxMgr->DoAddStackOfCoins(ChapterCoins, true, page->_ui->CoinFlyGo);
        });
        const float close = 1.99f + 0.7166667f + 0.55f + 0.3f;
        s->InsertCallback(close, [self] {
            MainPlayFinishPage* page = self.GetLive();
            if (page && page->_ui->GiftWrapperAnim) page->_ui->GiftWrapperAnim->Play("GiftCloseEffect");
        });
        if (_ui->CoinCanvasGroup) s->Insert(close, engine::UiTweens::Fade(_ui->CoinCanvasGroup, 0, 0.3f));
        // Appended after the coin label's fade, which ends near 3.86 seconds, so the entrances and
        // the button wait until about 5.13 seconds when a gift is shown.
        s->AppendInterval(1.27f);
    }
    // The entrances add their steps to the same sequence. The call stands between the gift and the
    // paws, so that the button comes in after whatever they append.
    if (_finishEntranceController) _finishEntranceController->PlayInAnimation(s);
    s->AppendCallback([self] {
        PlayGameSound(AudioIndex::PopIn);
        if (MainPlayFinishPage* page = self.GetLive()) page->ShowPuppyPaws();
    });
    if (_ui->ButtonsCanvasGroup) s->Append(engine::UiTweens::Fade(_ui->ButtonsCanvasGroup, 1, 0.26f));
    if (_ui->LevelNewGameGo) {
        auto grow = engine::Tweens::Scale(_ui->LevelNewGameGo, engine::Vec3{1.1f, 1.1f, 1}, 0.26f);
        grow->SetEase(engine::Ease::OutCubic);
        // Join runs the growth alongside the step appended last, which is meant to be the buttons'
        // fade. Without that fade it would attach to some earlier step, so the growth is appended
        // on its own.
        if (_ui->ButtonsCanvasGroup)
            s->Join(grow);
        else
            s->Append(grow);
        s->Append(engine::Tweens::Scale(_ui->LevelNewGameGo, engine::Vec3{1, 1, 1}, 0.24f));
    }
    // Reverses the input and top bar switches made by the first callback. The caller's callback
    // stands outside the live check, so it does not depend on the page.
    s->AppendCallback([self, callback = std::move(callback)] {
        if (MainPlayFinishPage* page = self.GetLive()) {
            page->SetInputActive(false);
            page->SetInputActivePage(true);
            page->_enablePuppyMaterialUpdate = false;
            Messager::Dispatch<bool>(MessageCmd::TopClick, true);
        }
        callback();
    });
    _enterSequence = s;
}

// Looks the sparkles up by their path under the slider, so renaming a node on that path turns them
// off without an error. Callers must accept null.
engine::ParticleSystem* MainPlayFinishPage::BarHead() const {
    if (!_ui || !_ui->ProgressBarSlider) return nullptr;
    engine::Node* head = _ui->ProgressBarSlider->GetNode()->Find("Fill Area/Fill/Head");
    return head ? head->GetComponent<engine::ParticleSystem>() : nullptr;
}

void MainPlayFinishPage::InAnimComplete() {
    GamePage::InAnimComplete();
    ResMgr::UnloadGameAssets();
    _canClickPage = true;
}

void MainPlayFinishPage::OnUpdate() {
    GamePage::OnUpdate();
    // The bone's scale is tweened from 0.3 to 1 in ShowPuppyWin, and the disc follows it from
    // frame to frame. The easing overshoots, so the disc is briefly wider than its final size.
    if (_enablePuppyMaterialUpdate && _ui && _ui->PuppyBgBoneGo) SetPuppyBgRadius(_ui->PuppyBgBoneGo->LocalScale().x);
}

void MainPlayFinishPage::SetPuppyBgRadius(float scale) {
    // The puppy's backdrop: a soft disc behind it, as wide as the puppy times the bone's scale.
    if (!_ui || !_ui->PuppyBgTrans) return;
    // The width serves for both sides, which keeps the disc round: a puppy 400 wide at scale 0.3
    // gives 120 by 120.
    if (auto* rect = _ui->PuppyBgTrans)
        rect->SetSizeDelta({_cachedPuppyBgSize.x * scale, _cachedPuppyBgSize.x * scale});
}

void MainPlayFinishPage::ShowPuppyPaws() {
    if (!_ui || !_ui->PuppyPawGo || !_ui->PuppyPawSkeletonAnim) return;
    _ui->PuppyPawGo->SetActive(true);
    engine::SkeletonView* paw = _ui->PuppyPawSkeletonAnim;
    // Tracks left from an earlier opening are cleared so that the paws start from their first
    // frame, and Refresh shows that pose at once.
    paw->AnimationState().ClearTracks();
    paw->AnimationState().SetAnimation(0, PuppyAppear, false);
    paw->Refresh();
}

void MainPlayFinishPage::ShowPuppyWin() {
    if (!_ui || !_ui->PuppyGo) return;
    _ui->PuppyGo->SetActive(true);
    // The out-animation shrinks the puppy to nothing, so its full size is restored here for a page
    // that is opened again.
    _ui->PuppyGo->SetLocalScale({1, 1, 1});
    // It pops up, cheers three times, then rests, showing its first pose now.
    if (engine::SkeletonView* puppy = _ui->Puppy3SkeletonAnim) {
        engine::SkeletonState& track = puppy->AnimationState();
        track.ClearTracks();
        track.SetAnimation(0, PuppyAppear, false);
        // Each added animation queues behind the one before it on track 0. The first ones play
        // once, and the idle one loops until the tracks are cleared.
        for (int i = 0; i < 3; ++i) track.AddAnimation(0, PuppyHappy, false, 0);
        track.AddAnimation(0, PuppyIdle, true, 0);
        puppy->Refresh();
    }
    // The front paws lie over the Next button's edge: they wait for the button (without it they would end
    // flat in mid-air over the puppy's feet).
    if (_ui->PuppyPawGo) _ui->PuppyPawGo->SetActive(false);
    // The backdrop opens out behind the puppy (its bone's scale sizes it every frame).
    if (_ui->PuppyBgBoneGo) {
        engine::Node* bone = _ui->PuppyBgBoneGo;
        bone->SetLocalScale({0.3f, 0.3f, 1});
        engine::Tweens::Scale(bone, engine::Vec3{1, 1, 1}, 0.6f)->SetEase(engine::Ease::OutBack);
    }
}

void MainPlayFinishPage::ShowPuppyChatBar() {
    if (!_chatBarItem) return;
    const int k = engine::Random::Shared().Range(1, 26);
    // The number drawn becomes the end of the key: 7 gives Result_Reward_Dialogue_Content_7. Every
    // number the range can give needs its own entry in the locale texts.
    _chatBarItem->Show(LocaleMgr::TranslateFromLocaleKey("Result_Reward_Dialogue_Content_" + std::to_string(k)), -1,
                       false, 0.5f, 0);
}

void MainPlayFinishPage::OnClickNewGameBtn() {
    if (!_canClickPage) return;
    AnalyzeMgr::SendBtnClick(BtnClick::BtnNameEnum::BtnNameNextLevelBtn, BtnClick::SourceEnum::SourceLevelResultDlg);
    // The choice has to be stored before CloseUI, because the out-animation reads it to pick its
    // timing and the page to open.
    _nextPage = NextPage::Play;
    CloseUI();
    SendGameScrShow(&UIType::MainPlayFinish);
}

// The way to the next level for a start that comes by message instead of the Next button. It takes
// the same steps without the button's click event, and passes on the page that asked.
void MainPlayFinishPage::TryStartPlay(const ::game::BaseUIType* fromUi) {
    _nextPage = NextPage::Play;
    CloseUI();
    SendGameScrShow(fromUi);
}

void MainPlayFinishPage::SendGameScrShow(const ::game::BaseUIType* fromUi) {
    // The game screen event is sent only for a start from this page; another origin passes through
    // without one. The test compares addresses.
    if (fromUi == &UIType::MainPlayFinish)
        AnalyzeMgr::SendGameScrShow(GameScrShow::ScrNameEnum::ScrNameMgScr,
                                    GameScrShow::SourceEnum::SourceLevelResultDlg);
}

bool MainPlayFinishPage::OnBack() {
    // Set before the base handles the key, since the base may close the page and the out-animation
    // then needs the choice.
    _nextPage = NextPage::Home;
    return GamePage::OnBack();
}

void MainPlayFinishPage::OnReveal() {
    GamePage::OnReveal();
    if (_finishEntranceController) _finishEntranceController->OnReveal();
    // Sends the same top bar layout as Init sets, as a page shown above may have changed the bar.
    // The two must be kept alike.
    Messager::Dispatch<::game::TopInfo, const ::game::BaseUIType*>(
        MessageCmd::TopRefresh, ::game::TopInfo(LeftState::BackAndDic, RightState::Shop), BaseUIType);
}

void MainPlayFinishPage::CloseUI() {
    GamePage::CloseUI();
    if (_finishEntranceController) _finishEntranceController->CloseUI();
}

// Going home, the page fades for 0.2 seconds and the home view opens at the end of that. Going on
// to a level, the next page is started at once and this one fades over it for 0.3 seconds.
void MainPlayFinishPage::PlayOutAnimation(Callback callback) {
    if (BaseUI && BaseUI->BlackImage) TweenExtension::FadeAlpha(BaseUI->BlackImage, 0, OutDuration);
    Messager::Dispatch<>(MessageCmd::TopHide);
    if (!_ui) {
        ShowNextPage();
        callback();
        return;
    }
    engine::Tweens::KillAndReset(_outSequence);
    engine::Handle<MainPlayFinishPage> self(this);
    auto s = engine::Tweens::MakeSequence();
    engine::CanvasGroup* content = _gameUI ? _gameUI->ContentCanvasGroup : nullptr;
    const bool home = _nextPage == NextPage::Home;
    const float puppyTime = home ? 0.2f : 0.3f;
    if (home) {
        s->InsertCallback(0.2f, [self] {
            if (MainPlayFinishPage* page = self.GetLive()) page->ShowNextPage();
        });
    } else {
        ShowNextPage();
        if (_ui->ProgressBarCanvasGroup) s->Insert(0, engine::UiTweens::Fade(_ui->ProgressBarCanvasGroup, 0, 0.1f));
    }
    if (_ui->PuppyGo) s->Insert(0, engine::Tweens::Scale(_ui->PuppyGo, engine::Vec3{0, 0, 1}, puppyTime));
    if (content) s->Insert(0, engine::UiTweens::Fade(content, 0, home ? 0.2f : 0.3f));
    // Appended last, so the caller hears of the end once the fade and the puppy's shrinking are
    // over.
    s->AppendCallback(std::move(callback));
    _outSequence = s;
}

// Carries out the choice stored in _nextPage, naming this page as the origin in both cases. None
// leaves the next step to whoever closed the page.
void MainPlayFinishPage::ShowNextPage() {
    switch (_nextPage) {
        case NextPage::Play:
            MainPlayHandler::TryStartGameMode(UIType::MainPlayFinish);
            break;
        case NextPage::Home:
            AnalyzeMgr::SendScrShow(ScrShow::ScrNameEnum::ScrNameHomeScr, ScrShow::SourceEnum::SourceLevelResultDlg);
            if (DataMgr::Inst && DataMgr::Inst->HomeViewMgr)
                DataMgr::Inst->HomeViewMgr->GameExit(HomeType::Home, std::make_shared<HomeArg>(UIType::MainPlayFinish));
            break;
        case NextPage::None:
            break;
    }
}

}  // namespace game
