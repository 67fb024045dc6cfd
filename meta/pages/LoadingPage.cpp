#include "meta/pages/LoadingPage.h"

#include <algorithm>

#include "core/GameMgr.h"
#include "core/Messager.h"
#include "core/sound/SoundMgr.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/object/ComponentFactory.h"
#include "meta/CommonHandler.h"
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
}

void LoadingPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    AnalyzeMgr::SendScrShow(AnalyzeMgr::ScrShow::ScrNameEnum::ScrNameLoadScr,
                            AnalyzeMgr::ScrShow::SourceEnum::SourceAppStart);
    _slider = 0;
    ShowSlider();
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

void LoadingPage::StartProgress() {
    _fillFrom = _slider;
    _fillTarget = std::max(_curProgress, VirtualProgress);
    _fillElapsed = 0;
    _filling = true;
}

void LoadingPage::OnUpdate() {
    if (!_filling) return;
    _fillElapsed += engine::Time::DeltaTime();
    float t = std::min(_fillElapsed / ProgressTime, 1.0f);
    float eased = 1 - (1 - t) * (1 - t);  // eases out, as the bar slows into its target
    _slider = _fillFrom + (_fillTarget - _fillFrom) * eased;
    if (t >= 1) FinishFill();
    ShowSlider();
}

void LoadingPage::ShowSlider() {
    if (_ui && _ui->ProgressSlider) _ui->ProgressSlider->SetValueWithoutNotify(_slider);
}

void LoadingPage::FinishFill() {
    _filling = false;
    _slider = _fillTarget;
    if (_curProgress > _fillTarget) _slider = _curProgress;
    ShowSlider();
    CloseAbove(_curProgress);
}

void LoadingPage::UpdateProgress(float progress) {
    if (_slider >= VirtualProgress && progress > _slider) {
        _filling = false;  // the page's tween is killed
        _slider = progress;
        ShowSlider();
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

void LoadingPage::PlayOutAnimation(std::function<void()> complete) {
    auto later = [](std::function<void()> done) -> engine::Routine {
        engine::WaitSeconds wait(HideTime);
        co_await wait;
        done();
    };
    StartRoutine(later(std::move(complete)));
}

void LoadingPage::OutAnimComplete() {
    GamePage::OutAnimComplete();
    CommonHandler::DoUpdateLoadingEnd(true);
}

}  // namespace game
