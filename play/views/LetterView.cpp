/*
 * Keeps one tile's sizes, text colour and scale in step with its state. SetInfo lays the tile out
 * and clears the select, find and hint flags; SetSelect, SetHint and SetFind then change those
 * flags, and the text colour is derived from them. Two animations run on different nodes: the
 * press tween scales the tile's own node, the success pulse scales the text node, so neither
 * overwrites the other.
 */
#include "play/views/LetterView.h"

#include "engine/assets/TemplateFields.h"
#include "engine/base/Utf16.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/model/LetterData.h"
#include "ui/framework/UIRaycast.h"
#include "ui/widgets/NodeExtension.h"
#include "ui/widgets/RectExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LetterView);

namespace {
// The constant exists for its initialiser, which registers the template fields during static
// initialisation.
const bool kFields = [] {
    engine::TemplateFields::Register<LetterView>([](LetterView& l, engine::TemplateFieldVisitor& v) {
        v.Ref("letterText", l.letterText);
        v.Field("normalSize", l.normalSize);
        v.Ref("touchRect", l.touchRect);
        v.Ref("rectTransform", l.rectTransform);
    });
    return true;
}();
}  // namespace

// Interpolates linearly between two points and holds the end values outside them. The two early
// returns also keep equal keys from reaching the division.
float LetterView::CalculateCoefficient(float minKey, float minValue, float maxKey, float maxValue, float input) {
    if (input <= minKey) return minValue;
    if (input >= maxKey) return maxValue;
    return minValue + (maxValue - minValue) * (input - minKey) / (maxKey - minKey);
}

// Line and font boxes are a share of the tile that changes between sizes 138 and 240. At 138 both
// come to about 90, so effectScale is about 1; at 240 the line is 180 and the font 138, so
// effectScale is about 1.53.
void LetterView::GenerateAllSize(float size) {
    const float lineRate = CalculateCoefficient(138, 0.652174f, 240, 0.75f, size);
    const float fontRate = CalculateCoefficient(138, 0.652174f, 240, 0.575f, size);
    _lineSize = lineRate * size;
    _fontSize = fontRate * size;
    effectScale = _fontSize / EffectDefaultFontSize;
    if (touchRect) touchRect->SetSizeDelta({_lineSize, _lineSize});
    if (letterText) {
        if (auto* rt = letterText->rectTransform()) rt->SetSizeDelta({_fontSize, _fontSize});
        letterText->fontSize = _fontSize;
    }
}

void LetterView::SetInfo(float size, engine::Vec2 pos, ::game::LetterData* letterData) {
    _size = size;
    GenerateAllSize(size);
    _letterData = letterData;
    // A tile of 207 with a normalSize of 138 gets 1.5; a normalSize of 0 or less falls back to 1
    // instead of dividing.
    _scale = normalSize > 0 ? size / normalSize : 1;
    if (rectTransform) {
        rectTransform->SetAnchoredPosition(pos);
        rectTransform->SetSizeDelta({size, size});
    }
    if (letterText && letterData) letterText->SetText(engine::utf16::ToUtf8(std::u16string(1, letterData->Letter)));
    _isSelect = false;
    _isFind = false;
    _isHint = false;
    if (letterText) letterText->color = _normalColor;
}

// The touch square follows the line width, so it is smaller than the tile: at size 138 it is about
// 90 wide and takes hits over about 108.
bool LetterView::CheckInRect(engine::Vec3 position, bool checkTouch, bool isWorldPosition) const {
    const engine::RectTransform* rect = checkTouch ? touchRect : rectTransform;
    return RectExtension::InRect(rect, position, isWorldPosition, TouchRectScale);
}

float LetterView::GetWidth() const {
    return rectTransform ? rectTransform->rect().width : 0;
}

float LetterView::GetHeight() const {
    return rectTransform ? rectTransform->rect().height : 0;
}

engine::Color LetterView::GetTextColor() const {
    return _isHint || _isSelect || _isFind ? _selectColor : _normalColor;
}

void LetterView::UpdateTextColor() {
    if (!letterText) return;
    letterText->color = GetTextColor();
    // This is the text node's scale, the one SetTrueAnim pulses; the press scale on the tile's
    // node stays as it is.
    letterText->GetNode()->SetLocalScale({1, 1, 1});
}

void LetterView::SetSelect(bool value, bool last) {
    const float target = last ? 1.1f : 1.0f;
    // Asked for the scale it is already heading for, the running press tween goes on as it is.
    if (target != _scaleTarget || !_sclaeAnim || !_sclaeAnim->IsPlaying()) {
        _scaleTarget = target;
        PlayScale(target);
    }
    if (value != _isSelect) {
        _isSelect = value;
        UpdateTextColor();
    }
}

void LetterView::PlayScale(float target) {
    engine::Node* node = GetNode();
    const engine::Vec3 now = node->LocalScale();
    if (now.x == target) {
        // Already there: whatever was heading elsewhere stops where it is.
        if (_sclaeAnim) _sclaeAnim->Pause();
        return;
    }
    const engine::Vec3 end{target, target, target};
    if (_sclaeAnim && _sclaeAnim->IsActive()) {
        // Restarting from the present scale avoids a jump when the selection changes in mid-tween.
        _sclaeAnim->ChangeValues(now, end);
        engine::Tweens::Replay(*_sclaeAnim);
        return;
    }
    // The first press, or the tween was killed from outside (a kill by target): a new one, kept for reuse.
    _sclaeAnim = engine::Tweens::Scale(node, end, 0.2f);
    // Without this a finished tween would be killed, and the replay above would have nothing to
    // reuse.
    _sclaeAnim->SetAutoKill(false);
}

// A found tile ignores hints, and SetFind drops a hint already set, so the two flags are not both
// raised by these methods.
void LetterView::SetHint() {
    if (_isFind) return;
    _isHint = true;
    UpdateTextColor();
}

void LetterView::SetFind() {
    _isFind = true;
    _isHint = false;
    UpdateTextColor();
}

void LetterView::SetTrueAnim() {
    if (!letterText) return;
    engine::Tweens::KillAndReset(_trueAnim);
    engine::Node* text = letterText->GetNode();
    auto pulse = engine::Tweens::MakeSequence();
    pulse->Append(engine::Tweens::Scale(text, 1.1f, 0.2f));
    pulse->Append(engine::Tweens::Scale(text, 1.0f, 0.2f));
    pulse->SetTarget(text);
    _trueAnim = pulse;
}

void LetterView::HighLight(bool high, int order) {
    NodeExtension::Highlight(GetNode(), high, order, true);
    // Lifted, the tile itself takes the press above the backdrop (the panel's touch area lies under it);
    // the press still goes to the panel, its nearest handling ancestor.
    auto* hit = GetNode()->GetComponent<UIRaycast>();
    if (high && !hit) GetNode()->AddComponent<UIRaycast>();
    // Any UIRaycast on the tile is removed here, so one that was present before the lift does not
    // outlive it.
    if (!high && hit) hit->Destroy();
}

void LetterView::OnDestroy() {
    // The press tween does not kill itself on completion, so it has to be ended here along with
    // the pulse.
    engine::Tweens::KillAndReset(_sclaeAnim);
    engine::Tweens::KillAndReset(_trueAnim);
}

}  // namespace game
