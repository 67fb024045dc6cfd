/*
 * Shows a word line as found once its data says so, at once or after a delay. DelayUpdateState
 * waits in a routine and then calls UpdateState, which hands over to ShowFound and does nothing
 * more while _isFind stays set.
 */
#include "play/main/MainPlayWordView.h"

#include "core/data/DataMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/model/BaseWordData.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MainPlayWordView);

namespace {
const bool kFields = [] {
    engine::TemplateFields::Register<MainPlayWordView>([](MainPlayWordView& w, engine::TemplateFieldVisitor& v) {
        v.Ref("rectTransform", w.rectTransform);
        v.Ref("hint", w.hint);
        v.Ref("wordText", w.wordText);
    });
    return true;
}();
}  // namespace

const ColorData* MainPlayWordView::Colors() const {
    auto* main = DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
    return main ? &main->ColorData : nullptr;
}

void MainPlayWordView::UpdateState(bool isAnim) {
    // _isFind records what the line already shows, IsFind what the data says; a repeated call ends
    // here.
    if (!_wordData || !_wordData->IsFind || _isFind) return;
    _isFind = true;
    ShowFound(isAnim, false);
}

void MainPlayWordView::UpdateFindAnswer(bool isAnim) {
    if (isAnim) PlayFoundPulse(0.1333f);
    UpdateHint(false, 0);
}

void MainPlayWordView::DelayUpdateState(float delay, bool isAnim) {
    if (_updateRoutine) StopRoutine(_updateRoutine);
    // The values go in as parameters because a coroutine keeps its own copies of those, while
    // captures would die with the lambda.
    auto wait = [](MainPlayWordView* self, float seconds, bool anim) -> engine::Routine {
        engine::WaitSeconds pause(seconds);
        co_await pause;
        // Cleared first, so a later DelayUpdateState does not stop a routine that has already done
        // its wait.
        self->_updateRoutine = 0;
        self->UpdateState(anim);
    };
    _updateRoutine = StartRoutine(wait(this, delay, isAnim));
}

void MainPlayWordView::OnDestroy() {
    WordView::OnDestroy();
}

}  // namespace game
