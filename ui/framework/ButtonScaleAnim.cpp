/*
 * Drives the press scale of a node. Enabling captures the rest scale, pointer down tweens to the
 * pressed scale, and pointer up or exit tweens back through Resume. All of them share one tween
 * handle, so a running tween is killed before the next one starts.
 */
#include "ui/framework/ButtonScaleAnim.h"

#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButtonScaleAnim);

namespace {
const bool kFields = (engine::TemplateFields::Register<ButtonScaleAnim>(&ButtonScaleAnim::Fields), true);
}  // namespace

void ButtonScaleAnim::OnEnable() {
    _animTrans = GetNode();
    // Read on each enable, so a scale set while disabled becomes the new rest scale. A rest x of 2
    // with scaleX 0.9 gives a pressed x of 1.8.
    _originScale = _animTrans->LocalScale();
    _animScale = {_originScale.x * scaleX, _originScale.y * scaleY, _originScale.z};
    if (!_button) {
        _button = GetNode()->GetComponent<engine::Button>();
        _hasBtn = _button != nullptr;
    }
}

void ButtonScaleAnim::OnDisable() {
    engine::Tweens::KillAndReset(_scaleTweener);
    // The killed tween may have stopped midway; without this the next OnEnable would take a
    // shrunken scale as rest.
    if (_animTrans) _animTrans->SetLocalScale(_originScale);
    _isPressing = false;
}

void ButtonScaleAnim::OnPointerDown(engine::PointerEventData&) {
    if (Inert()) return;
    if (_button && !_button->Enabled()) {
        engine::Tweens::KillAndReset(_scaleTweener);
        return;
    }
    if (_hasBtn && _button && !_button->interactable) return;
    engine::Tweens::KillAndReset(_scaleTweener);
    _scaleTweener = engine::Tweens::Scale(_animTrans, _animScale, _pressDuration);
    _isPressing = true;
}

void ButtonScaleAnim::OnPointerUp(engine::PointerEventData&) {
    if (Inert()) return;
    if (!_button || _button->Enabled())
        Resume();
    else
        engine::Tweens::KillAndReset(_scaleTweener);
}

void ButtonScaleAnim::OnPointerExit(engine::PointerEventData&) {
    // A pointer that merely crosses the node without pressing it must not start a tween.
    if (!Inert() && _isPressing) Resume();
}

void ButtonScaleAnim::Resume() {
    if (!_hasBtn || (_button && _button->interactable)) {
        engine::Tweens::KillAndReset(_scaleTweener);
        auto tween = engine::Tweens::Scale(_animTrans, _originScale, _releaseDuration);
        tween->SetEase(engine::Ease::OutBack);
        _scaleTweener = tween;
    }
    _isPressing = false;
}

void ButtonScaleAnim::Fields(ButtonScaleAnim& c, engine::TemplateFieldVisitor& v) {
    v.Field("scaleX", c.scaleX);
    v.Field("scaleY", c.scaleY);
    v.Ref("button", c._button);
    if (v.Reading()) v.Later([&c] { c._hasBtn = c._hasBtn || c._button != nullptr; });
}

}  // namespace game
