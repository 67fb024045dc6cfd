#pragma once
// The one way the game wires a button: each click requests a vibration, may be vetoed, locks all UI input
// for DelayTime, plays its sound, and runs the callback once the lock has gone, if input is on then. So a
// second tap within DelayTime, or a tap while a page animates, does nothing.
//
//   ButtonExtension::AddListener(_ui->CloseBtnUIButton, [this] { CloseUI(); });
#include <functional>

#include "core/sound/AudioIndex.h"
#include "engine/ui/Selectable.h"

namespace game {

class ButtonExtension {
public:
    static constexpr float DelayTime = 0.1f;

    // AudioIndex::None clicks silently (and still locks).
    static void AddListener(engine::Button* button, std::function<void()> callback,
                            AudioIndex index = AudioIndex::Click, bool vibration = true,
                            std::function<bool()> beforeCheck = nullptr);
    static void RemoveAllListeners(engine::Button* button);
};

}  // namespace game
