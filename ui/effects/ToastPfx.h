#pragma once
// A toast text: it pops, waits a second, rises while it fades, and recycles itself 1.6 s after it appeared.
// A kind-0 toast is the one the effect manager tracks.
#include <optional>

#include "ui/effects/MessagePfx.h"

namespace game {

class ToastPfx : public MessagePfx {
    ENGINE_COMPONENT(ToastPfx)
public:
    static constexpr float ShowTime = 1.6f;

    std::optional<PfxInfo> _pfxInfo;
    int _type = 0;

    void OnEnter(const PfxInfo& info) override;
    void OnExit() override;
    // Gone at once: the sequence stops and the request is recycled.
    void ClearToast();

private:
    // Wraps the message inside the pill and grows the pill to its lines.
    void FitToText();
    float _boxHeight = -1, _pillHeight = -1;  // the template's sizes, read on first use
};

}  // namespace game
