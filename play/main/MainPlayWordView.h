#pragma once
// The main levels' word line: shows the word as found once its letters have landed, with a pulse, and
// collects its coins (one after another, from the last box down) or its chrysalis.
#include "engine/loop/Routine.h"
#include "play/views/WordView.h"

namespace game {

class MainPlayWordView : public WordView {
    ENGINE_COMPONENT(MainPlayWordView)
public:
    void UpdateState(bool isAnim) override;
    void UpdateLetter() override {}
    void DelayUpdateState(float delay, bool isAnim) override;

    void OnDestroy() override;

protected:
    const ColorData* Colors() const override;
    void UpdateFindAnswer(bool isAnim) override;

private:
    engine::RoutineId _updateRoutine = 0;
};

}  // namespace game
