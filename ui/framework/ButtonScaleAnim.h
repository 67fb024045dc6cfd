#pragma once
// The press animation of a button: it shrinks to (scaleX, scaleY) of its rest scale while pressed and
// springs back with an overshoot when released or left. A button that is not interactable does not
// shrink; a disabled button stops any running scale. Without a button on its node it animates as if it
// had an enabled, interactable one.
#include "engine/assets/TemplateFields.h"
#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
}

namespace game {

class ButtonScaleAnim : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler {
    ENGINE_COMPONENT(ButtonScaleAnim)
public:
    float scaleX = 0.9f;
    float scaleY = 0.9f;
    // The button whose state is followed; the one on the node when not set.
    engine::Button* _button = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    // Its template fields: scaleX, scaleY, button.
    static void Fields(ButtonScaleAnim& c, engine::TemplateFieldVisitor& v);

    bool IsPressing() const { return _isPressing; }
    engine::Vec3 OriginScale() const { return _originScale; }

protected:
    // The custom variant presses for longer and does nothing without a button.
    float _pressDuration = 0.1f;
    float _releaseDuration = 0.07f;
    bool _inertWithoutButton = false;

private:
    void Resume();
    bool Inert() const { return _inertWithoutButton && !_hasBtn; }

    engine::Node* _animTrans = nullptr;
    engine::Vec3 _originScale{1, 1, 1};
    engine::Vec3 _animScale{1, 1, 1};
    bool _hasBtn = false;
    bool _isPressing = false;
    engine::TweenPtr _scaleTweener;
};

}  // namespace game
