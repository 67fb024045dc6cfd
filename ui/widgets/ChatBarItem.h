#pragma once
// The puppy's speech bubble: a line that scales in after a delay, stays its time (or until tapped, for
// lines that wait on the player) and scales out again. A new line replaces the one shown at once.
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIButton;

class ChatBarItem : public engine::Component {
    ENGINE_COMPONENT(ChatBarItem)
public:
    static constexpr float ScaleTime = 0.2f;
    // A line that fits on one line at this share of its full size or more does not make the bubble grow.
    static constexpr float kKeepOneLine = 0.85f;

    // Found under the bubble's node by name ("Desc", "RedDot", "Bg") when left unset.
    engine::Text* desc = nullptr;
    UIButton* button = nullptr;
    engine::Node* redDot = nullptr;
    engine::RectTransform* bg = nullptr;
    // Height the bubble may add for a line that wraps at the label's full size, so that its letters keep
    // that size instead of shrinking to fit the single-line box (0: the box never grows).
    float growForWrap = 0;
    // Run as each line starts, before the bubble is sized and shown: its owner picks the bubble's place.
    std::function<void()> onPlace;

    // Wires the bubble's tap, hides it at once and takes its layout sizes.
    void Init(std::function<void()> onClickChat);
    // A negative duration keeps the line up until it is tapped or hidden.
    void Show(const std::string& text, float duration, bool showRedDot, float delay, float extraHeight);
    void Hide();
    // Hidden at once, without the animation.
    void Reset();
    void SetRedDotState(bool show);
    void Release();
    void OnClickChat();

    bool IsShown() const { return _isShow; }
    // The line's time on screen, its delay included; negative while it waits on the player.
    float VisibleDuration() const { return _duration; }
    const std::string& Text() const;

    void OnDestroy() override;

private:
    // A line that wraps onto two keeps both lines of a like length: the text narrows, its size unchanged.
    void BalanceLines();
    // A line that wraps at full size takes up to `growForWrap` more height.
    void GrowForWrap(float extraHeight);
    void KillTimer();
    void KillTween();

    std::function<void()> _onClickChat;
    engine::TweenPtr _tween, _timer;
    float _duration = 0;
    bool _isShow = false;
    bool _inited = false;
    engine::Vec2 _bgSize{}, _descSize{};
};

}  // namespace game
