/*
 * Gives buttons a common click response: vibration, an optional check, a short input lock, a sound
 * and then the callback. AddListener wraps these settings in a closure that runs Click. With a UI
 * manager the callback waits until the lock is paid back; without one it runs at once, after the
 * sound.
 */
#include "ui/widgets/ButtonExtension.h"

#include "core/GameMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/ui/EventSystem.h"
#include "ui/shell/UIMgr.h"

namespace game {

namespace {
void Click(const engine::Handle<engine::Button>& button, const std::function<void()>& callback, AudioIndex index,
           bool vibration, const std::function<bool()>& beforeCheck) {
    if (vibration && GameMgr::Inst && GameMgr::Inst->VibrateMgr)
        GameMgr::Inst->VibrateMgr->PlayVibrate(AmplitudeType::Medium);
    // A refused click has already vibrated, but it takes no lock, plays no sound and runs no
    // callback.
    if (beforeCheck && !beforeCheck()) return;
    UIMgr* ui = UIMgr::Inst;
    if (ui) {
        ui->SetInputActive(false);
        // The continuation runs only while the button lives: its page may be gone after the lock.
        ui->DelaySetInputActive(true, ButtonExtension::DelayTime, [ui, button, callback] {
            if (!button.GetLive() || !callback) return;
            // Another lock may still be held: if the counter only drops from 2 to 1, input stays
            // off and this callback is dropped, not postponed.
            if (ui->EventSystem && ui->EventSystem->IsActiveAndEnabled()) callback();
        });
    }
    if (index != AudioIndex::None && GameMgr::Inst && GameMgr::Inst->SoundMgr)
        GameMgr::Inst->SoundMgr->PlaySound(index, 0, 1, PitchLevel::Level5);
    // Without a page manager (tools) there is no lock to wait for.
    if (!ui && callback) callback();
}
}  // namespace

void ButtonExtension::AddListener(engine::Button* button, std::function<void()> callback, AudioIndex index,
                                  bool vibration, std::function<bool()> beforeCheck) {
    if (!button) return;
    engine::Handle<engine::Button> handle(button);
    button->onClick.AddListener(
        [handle, callback = std::move(callback), index, vibration, beforeCheck = std::move(beforeCheck)] {
            Click(handle, callback, index, vibration, beforeCheck);
        });
}

void ButtonExtension::RemoveAllListeners(engine::Button* button) {
    // A click already waiting out its delay holds its own copy of the callback and still runs it.
    if (button) button->onClick.RemoveAllListeners();
}

}  // namespace game
