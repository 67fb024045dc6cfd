/*
 * Keeps a switch's on/off state and pushes it to its fill, its knob and two lists of nodes. Set
 * and the click handler change the state and show it animated through NotifyObject, while SetUp
 * shows it at once. Both run SetUp first, because it measures the distance from which the knob's
 * two ends are computed.
 */
#include "ui/framework/UIToggle.h"

#include <cmath>

#include "engine/object/ComponentFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/TweenExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIToggle);

namespace {
// The comma expression runs the registration while this constant is initialised; its value carries
// no information.
const bool kFields = (engine::TemplateFields::Register<UIToggle>(&UIToggle::Fields), true);
}  // namespace

void UIToggle::SetUp() {
    if (_setUp) return;
    _setUp = true;
    // The sign is dropped, so a knob placed at -40 or at 40 gives 40: on is then 40 and off is
    // -40. Measuring later, in the middle of a slide, would shorten the travel.
    if (_handle) _handleInitX = std::fabs(_handle->anchoredPosition().x);
    NotifyObject(_isOn, false);
}

void UIToggle::Set(bool value) {
    SetUp();
    if (_isOn == value) return;
    _isOn = value;
    NotifyObject(value, true);
}

void UIToggle::NotifyObject(bool value, bool anim) {
    if (_fill) {
        const float target = value ? 1.0f : 0.0f;
        if (anim)
            TweenExtension::TweenFillAmount(_fill, target, 0.1f);
        else
            _fill->fillAmount = target;
    }
    if (_handle) {
        const float x = value ? _handleInitX : -_handleInitX;
        if (anim)
            TweenExtension::TweenAnchorPosX(_handle, x, 0.1f, false);
        else
            _handle->SetAnchoredPosition({x, _handle->anchoredPosition().y});
    }
    for (engine::Node* n : onObjects)
        if (n) n->SetActive(value);
    for (engine::Node* n : offObjects)
        if (n) n->SetActive(!value);
}

void UIToggle::OnPointerClick(engine::PointerEventData&) {
    SetUp();
    _isOn = !_isOn;
    NotifyObject(_isOn, true);
    if (ActionChange) ActionChange(_isOn);
}

void UIToggle::Fields(UIToggle& c, engine::TemplateFieldVisitor& v) {
    v.Field("interactable", c.interactable);
    v.Ref("targetGraphic", c.targetGraphic);
    v.Field("isOn", c._isOn);
    v.Ref("fill", c._fill);
    v.Ref("handle", c._handle);
    v.NodeListField("onObjects", c.onObjects);
    v.NodeListField("offObjects", c.offObjects);
    // The deferred call keeps a reference to c, so the toggle has to live until it has run.
    if (v.Reading()) v.Later([&c] { c.SetUp(); });
}

}  // namespace game
