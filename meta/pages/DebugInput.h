#pragma once
// The hidden way to the debug page: three invisible buttons and a fixed sequence of taps on them (two on the
// first, two on the second, three on the third). A tap that does not fit starts the sequence over; the whole
// sequence shows the debug button, which opens the debug page, for the life of the component. It exists only
// in builds whose debug tools are on (never a release build).
#include <array>

#include "engine/object/Component.h"

namespace engine {
class Node;
}

namespace game {

class UIButton;

class DebugInput : public engine::Component {
    ENGINE_COMPONENT(DebugInput)
public:
    struct Step {
        int button;
        int taps;
    };
    static constexpr std::array<Step, 3> Sequence{{{0, 2}, {1, 2}, {2, 3}}};

    // Whether this build has the debug tools (on in debug builds only); tests may switch it.
    static bool Enabled();
    static void SetEnabledForTests(bool enabled);

    std::array<UIButton*, 3> buttons{};
    UIButton* debug = nullptr;

    // Wires the buttons (set before) and hides the debug button.
    void Setup();
    void OnClickButton(int button);
    bool IsRevealed() const { return _revealed; }
    int CurrentIndex() const { return _currentIndex; }
    int ClickCount() const { return _clickCount; }

    // Three invisible buttons along the edges of `parent` and a debug button, with the component on `parent`;
    // null when the build has no debug tools.
    static DebugInput* AddTo(engine::Node* parent);

private:
    // 1-based step of the sequence expected next.
    int _currentIndex = 1;
    int _clickCount = 0;
    bool _revealed = false;
};

}  // namespace game
