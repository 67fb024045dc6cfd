#pragma once
// The guide that shows how to allow notifications in the system settings. Coming back to the game, it reads
// the permission: granted, it says so and closes; still refused after Continue, it says so and stays;
// refused without Continue, nothing. Nothing in the game opens it yet.
#include "engine/loop/Routine.h"
#include "ui/shell/GamePage.h"

namespace game {

class PushGuideIosUI;

class PushGuideIosPage : public GamePage {
    ENGINE_COMPONENT(PushGuideIosPage)
public:
    static constexpr float ResumeWait = 0.1f;

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void OnApplicationPause(bool paused) override;

    void OnContinueClick();
    bool ClickContinue() const { return _clickContinue; }

private:
    engine::Routine ResumeProcess();

    PushGuideIosUI* _ui = nullptr;
    bool _clickContinue = false;
    engine::RoutineId _resumeRoutine = 0;
};

}  // namespace game
