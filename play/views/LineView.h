#pragma once
// One rounded bar of the line layer over the letter panel: two end caps and a stretched bar between two
// points of the layer's local space, in one colour. Pooled; the drag line, the found lines, the hint dots
// and the found-line pulse are all made of it.
#include "engine/base/Math.h"
#include "engine/tween/Tween.h"
#include "ui/shell/RecyclableItem.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class LineView : public RecyclableItem {
    ENGINE_COMPONENT(LineView)
public:
    // The cap artwork's box: the caps are half as wide as the bar is thick.
    static constexpr float NodeBaseWidth = 60;
    static constexpr float NodeBaseHeight = 120;
    static constexpr float CenterBasePadding = 60;

    engine::RectTransform* rectTransform = nullptr;
    engine::RectTransform* startNodeRect = nullptr;
    engine::RectTransform* endNodeRect = nullptr;
    engine::RectTransform* centerLineRect = nullptr;
    engine::Image* startNodeImage = nullptr;
    engine::Image* endNodeImage = nullptr;
    engine::Image* centerLineImage = nullptr;

    void SetColor(engine::Color select, engine::Color complete);
    void UpdateColor();
    void SetLineColor(engine::Color color);
    void SetComplete(bool complete, bool anim);
    void UpdateCompleteColorAnim();
    bool IsComplete() const { return _isComplete; }
    engine::Color LineColor() const { return _lineColor; }

    // Thickness without redrawing, and with it.
    void SetLineWidth(float width) { _lineWidth = width; }
    float LineWidth() const { return _lineWidth; }
    void SetLineWidthAndUpdate(float width);
    void SetStartPos(engine::Vec2 pos) { _startPos = pos; }
    // Stores the end point and redraws.
    void SetEndPos(engine::Vec2 pos);
    engine::Vec2 GetStartPos() const { return _startPos; }
    engine::Vec2 GetEndPos() const { return _endPos; }
    engine::Vec2 GetCenterPos() const { return (_startPos + _endPos) * 0.5f; }
    // Redraws with the length multiplied by `lengthFactor`.
    void UpdateLine(float lengthFactor = 1);
    // The width pulse of a new found line: 1 -> 1.1 -> 1 of `width` over 0.4 s.
    void DoLineWidthAnim(float width);
    // The length factor from 1 to `target`; the caller owns the tween.
    engine::TweenPtr DoWidthScale(float target, float duration);
    void IsBold(bool bold) { _isBold = bold; }
    bool Bold() const { return _isBold; }
    // Stops the segment's own tweens (a segment going back to the pool).
    void KillAnims();

    void OnDestroy() override { KillAnims(); }

private:
    void ApplyColor(engine::Color color);

    float _lineWidth = 0;
    engine::Vec2 _startPos{};
    engine::Vec2 _endPos{};
    engine::Color _lineColor{1, 1, 1, 1};
    engine::Color _selectColor{1, 1, 1, 1};
    engine::Color _completeColor{1, 1, 1, 1};
    bool _isComplete = false;
    bool _isBold = false;
    engine::TweenPtr _completeAnim;
    engine::TweenPtr _widthAnim;
};

}  // namespace game
