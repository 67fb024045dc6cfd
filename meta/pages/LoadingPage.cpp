/*
 * Drives the start-up progress bar from two sources: a timed tween and the progress that arrives
 * through Messager. StartProgress runs the bar to at least VirtualProgress, while UpdateProgress
 * only stores what it hears until the bar has got that far. From then on, higher reports move the
 * bar directly, and whichever path first passes 0.99 closes the page. After the hide wait,
 * OutAnimComplete signals the end of loading. The tween carries the page's address as its id,
 * which is how UpdateProgress and OnRemove stop it.
 */
#include "meta/pages/LoadingPage.h"

#include <algorithm>

#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/sound/SoundMgr.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/loop/Routine.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "meta/CommonHandler.h"
#include "meta/home/BackgroundController.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "ui/bindings/LoadingUI.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LoadingPage);

void LoadingPage::Init() {
    GamePage::Init();
    CanEnterStack = false;
    PlayDefaultSound = false;
    IsRemove = true;
    _ui = dynamic_cast<LoadingUI*>(BaseUI);
    if (_ui && _ui->BackgroundGo)
        if (auto* picture = _ui->BackgroundGo->GetComponent<BackgroundController>()) picture->Init();
    // The language is known before the bundles open; the logos of every language are built in.
    if (_ui && _ui->LogoImg)
        if (auto logo = engine::Sprite::Load(LogoPathFor(LocaleMgr::GetLanguageCode()))) _ui->LogoImg->sprite = logo;
}

std::string LoadingPage::LogoPathFor(const std::string& languageCode) {
    static constexpr const char* kLogos[] = {"es", "id", "pt", "ru"};
    std::string folder = "en";
    // Codes must match exactly: "pt" gives logo_pt.png, while "de" or "pt-BR" keeps the "en"
    // default.
    for (const char* code : kLogos)
        if (languageCode == code) folder = code;
    return "Resources/Sprite/Loading/logo_" + folder + ".png";
}

void LoadingPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    AnalyzeMgr::SendScrShow(AnalyzeMgr::ScrShow::ScrNameEnum::ScrNameLoadScr,
                            AnalyzeMgr::ScrShow::SourceEnum::SourceAppStart);
    SetSlider(0);
}

void LoadingPage::AddEvent() {
    Messager::Add(MessageCmd::StartLoading, this, &LoadingPage::StartProgress);
    Messager::Add(MessageCmd::Loading, this, &LoadingPage::UpdateProgress);
    Messager::Add(MessageCmd::DataMgrReady, this, &LoadingPage::DataMgrReady);
}

void LoadingPage::RemoveEvent() {
    Messager::Remove(MessageCmd::StartLoading, this, &LoadingPage::StartProgress);
    Messager::Remove(MessageCmd::Loading, this, &LoadingPage::UpdateProgress);
    Messager::Remove(MessageCmd::DataMgrReady, this, &LoadingPage::DataMgrReady);
}

void LoadingPage::OnRemove() {
    GamePage::OnRemove();
    engine::Tweens::Kill(static_cast<const void*>(this));
}

void LoadingPage::SetSlider(float value) {
    _slider = value;
    if (_ui && _ui->ProgressSlider) _ui->ProgressSlider->SetValueWithoutNotify(value);
    if (_ui && _ui->PercentText) {
        // Rounds to the nearest whole percent, so 0.456 shows 46%. The text is rebuilt only when
        // that number changes, and _shownPercent starts at -1 so that the first 0% is written too.
        const int percent = std::clamp(static_cast<int>(value * 100 + 0.5f), 0, 100);
        if (percent != _shownPercent) {
            _shownPercent = percent;
            _ui->PercentText->text = std::to_string(percent) + "%";
        }
    }
}

void LoadingPage::StartProgress() {
    // Progress stored before the start can raise the goal: with 0.95 already reported, the bar
    // runs to 0.95 in the same two seconds.
    const float target = std::max(_curProgress, VirtualProgress);
    engine::Handle<LoadingPage> self(this);
    engine::Tweens::To<float>([self] { return self.GetLive() ? self.GetLive()->_slider : 0.0f; },
                              [self](float v) {
                                  if (LoadingPage* page = self.GetLive()) page->SetSlider(v);
                              },
                              target, ProgressTime)
        ->SetId(static_cast<const void*>(this))
        .SetTarget(this)
        .OnComplete([self, target] {
            LoadingPage* page = self.GetLive();
            if (!page) return;
            page->SetSlider(target);
            // A report of 1.0 that came while the bar was at 0.45 was only stored; it is applied
            // here, so the bar goes from 0.9 to 1.0 and the page closes.
            if (page->_curProgress > target) page->SetSlider(page->_curProgress);
            page->CloseAbove(page->_curProgress);
        });
}

void LoadingPage::UpdateProgress(float progress) {
    if (_slider >= VirtualProgress && progress > _slider) {
        // A tween still running would write its own value over this one on its next step.
        engine::Tweens::Kill(static_cast<const void*>(this));
        SetSlider(progress);
        CloseAbove(progress);
    } else {
        _curProgress = progress;
    }
}

void LoadingPage::CloseAbove(float value) {
    if (value > 0.99f && !_closing) {
        _closing = true;
        CloseUI();
    }
}

void LoadingPage::DataMgrReady() {
    GameMgr* gm = GameMgr::Inst;
    if (!gm || !gm->DataMgr || !gm->DataMgr->MainPlayDataMgr || !gm->SoundMgr) return;
    if (gm->DataMgr->MainPlayDataMgr->StageData.LevelIndex() != 1)
        gm->SoundMgr->PlayMusic(AudioIndex::Home, 0, PitchLevel::Level5, 1, 0);
}

void LoadingPage::PlayInAnimation(Callback callback) {
    if (_gameUI && _gameUI->Anim) _gameUI->Anim->Play("LoadingShow");
    callback();
}

void LoadingPage::PlayOutAnimation(Callback callback) {
    if (_gameUI && _gameUI->Anim) _gameUI->Anim->Play("LoadingHide");
    // The callback is a parameter, not a capture: parameters are kept in the coroutine's frame,
    // whereas the lambda object is gone once PlayOutAnimation returns, before the wait ends.
    auto later = [](Callback done) -> engine::Routine {
        engine::WaitSeconds wait(HideTime);
        co_await wait;
        done();
    };
    StartRoutine(later(std::move(callback)));
}

void LoadingPage::OutAnimComplete() {
    GamePage::OutAnimComplete();
    CommonHandler::DoUpdateLoadingEnd(true);
}

}  // namespace game
