/*
 * Draws a bar from a start point, an end point and a thickness, and recolours it by whether it is
 * complete. Position changes and width animations end in UpdateLine, which recomputes the sizes,
 * angle and midpoint from the stored fields. Colour changes go through ApplyColor, which paints
 * both caps and the bar alike. SetStartPos and SetLineWidth only store their value, so they need a
 * later redraw such as SetEndPos.
 */
#include "play/views/LineView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LineView);

namespace {
const bool kFields = [] {
    engine::TemplateFields::Register<LineView>([](LineView& l, engine::TemplateFieldVisitor& v) {
        v.Ref("rectTransform", l.rectTransform);
        v.Ref("startNodeRect", l.startNodeRect);
        v.Ref("endNodeRect", l.endNodeRect);
        v.Ref("centerLineRect", l.centerLineRect);
        v.Ref("startNodeImage", l.startNodeImage);
        v.Ref("endNodeImage", l.endNodeImage);
        v.Ref("centerLineImage", l.centerLineImage);
    });
    return true;
}();
}  // namespace

void LineView::ApplyColor(engine::Color color) {
    for (engine::Image* image : {startNodeImage, endNodeImage, centerLineImage})
        if (image) image->color = color;
}

// Both colours are stored, so a later SetComplete can switch between them without being given them
// again.
void LineView::SetColor(engine::Color select, engine::Color complete) {
    _selectColor = select;
    _completeColor = complete;
    UpdateColor();
}

void LineView::UpdateColor() {
    _lineColor = _isComplete ? _completeColor : _selectColor;
    ApplyColor(_lineColor);
}

// Leaves the stored pair alone, so the next UpdateColor replaces this colour.
void LineView::SetLineColor(engine::Color color) {
    _lineColor = color;
    ApplyColor(color);
}

void LineView::SetComplete(bool complete, bool anim) {
    // The animation plays only on the change to complete; repeating the call on a complete line
    // just repaints it.
    if (complete && anim && !_isComplete) {
        _isComplete = true;
        UpdateCompleteColorAnim();
        return;
    }
    _isComplete = complete;
    UpdateColor();
}

void LineView::UpdateCompleteColorAnim() {
    // LineColor reports the final colour at once, while the images still blend towards it from
    // what the centre bar shows.
    _lineColor = _completeColor;
    engine::Tweens::KillAndReset(_completeAnim);
    engine::Node* node = GetNode();
    auto colour =
        engine::Tweens::To<engine::Color>([this] { return centerLineImage ? centerLineImage->color : _lineColor; },
                                          [this](const engine::Color& c) { ApplyColor(c); }, _completeColor, 0.1f);
    auto sequence = engine::Tweens::MakeSequence();
    sequence->Insert(0, colour);
    sequence->Insert(0, engine::Tweens::Scale(node, 1.1f, 0.3f));
    // Colour and growth both start at 0; the append waits for the longer one, 0.3 s, so the whole
    // animation takes about 0.47 s.
    sequence->Append(engine::Tweens::Scale(node, 1.0f, 1.0f / 6));
    sequence->SetTarget(this);
    _completeAnim = sequence;
}

void LineView::SetLineWidthAndUpdate(float width) {
    _lineWidth = width;
    UpdateLine();
}

void LineView::SetEndPos(engine::Vec2 pos) {
    _endPos = pos;
    UpdateLine();
}

// With a width of 90 and points 200 apart, each cap is 45 wide, the root 290 and the centre bar
// 201.5. When both points coincide the length is 0 and the two caps alone form a dot 90 wide.
void LineView::UpdateLine(float lengthFactor) {
    const float w = _lineWidth;
    const engine::Vec2 d = _endPos - _startPos;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    const float length = distance * lengthFactor;
    const float cap = w * NodeBaseWidth / NodeBaseHeight;
    if (rectTransform) rectTransform->SetSizeDelta({length + 2 * cap, w});
    if (startNodeRect) startNodeRect->SetSizeDelta({cap, w});
    if (endNodeRect) endNodeRect->SetSizeDelta({cap, w});
    // The overlap hides the seams between the bar and its caps.
    if (centerLineRect) centerLineRect->SetSizeDelta({length > 0 ? length + 1.5f : length, w});
    float angle = 0;
    // Coinciding points have no direction, so the angle stays 0 and the division is skipped. The
    // clamp keeps rounding from pushing the ratio outside the range of acos. Since acos gives only
    // 0 to 180 degrees, the sign comes from y: a difference of (0, -50) gives 90, turned into -90.
    if (distance >= 1e-15f) {
        angle = std::acos(std::clamp(d.x / distance, -1.0f, 1.0f)) * engine::math::kRad2Deg;
        if (d.y < 0) angle = -angle;
    }
    engine::Node* node = GetNode();
    node->SetLocalRotationZ(angle);
    const engine::Vec2 mid = GetCenterPos();
    if (rectTransform)
        rectTransform->SetAnchoredPosition(mid);
    else
        node->SetLocalPosition({mid.x, mid.y, 0});
}

void LineView::DoLineWidthAnim(float width) {
    engine::Tweens::KillAndReset(_widthAnim);
    // The factor is shared by the getter and the setter and lives as long as the tweens do, so the
    // second tween starts from the 1.1 the first one reached. A width of 90 goes to 99 and back.
    auto factor = std::make_shared<float>(1.0f);
    auto step = [this, factor, width](const float& v) {
        *factor = v;
        _lineWidth = width * v;
        UpdateLine();
    };
    auto get = [factor] { return *factor; };
    auto sequence = engine::Tweens::MakeSequence();
    sequence->Append(engine::Tweens::To<float>(get, step, 1.1f, 0.2f));
    sequence->Append(engine::Tweens::To<float>(get, step, 1.0f, 0.2f));
    sequence->SetTarget(this);
    _widthAnim = sequence;
}

engine::TweenPtr LineView::DoWidthScale(float target, float duration) {
    auto factor = std::make_shared<float>(1.0f);
    auto tween = engine::Tweens::To<float>([factor] { return *factor; },
                                           [this, factor](const float& v) {
                                               *factor = v;
                                               // Only the drawn length is scaled. The end points
                                               // stay, so the bar shrinks towards its midpoint at
                                               // an unchanged angle, and a later plain UpdateLine
                                               // restores the full length.
                                               UpdateLine(v);
                                           },
                                           target, duration);
    tween->SetTarget(this);
    return tween;
}

// The tween from DoWidthScale is not held by the segment, so it is not stopped here.
void LineView::KillAnims() {
    engine::Tweens::KillAndReset(_completeAnim);
    engine::Tweens::KillAndReset(_widthAnim);
}

}  // namespace game
