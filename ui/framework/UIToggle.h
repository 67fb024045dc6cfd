#pragma once
// The on/off switch: a fill that fills when on, a knob that slides to +/- its starting distance, objects
// shown only when on or only when off. A click flips it and tells ActionChange, interactable or not;
// setting the state from code animates it without telling ActionChange.
#include <functional>
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class UIToggle : public engine::Selectable, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(UIToggle)
public:
    std::function<void(bool)> ActionChange;
    engine::Image* _fill = nullptr;
    engine::RectTransform* _handle = nullptr;
    std::vector<engine::Node*> onObjects;
    std::vector<engine::Node*> offObjects;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value); }
    void Set(bool value);
    void NotifyObject(bool value, bool anim);
    float HandleInitX() const { return _handleInitX; }

    void OnPointerClick(engine::PointerEventData& e) override;
    void Start() override { SetUp(); }
    void OnDestroy() override { ActionChange = nullptr; }

    // Its template fields: the selectable's, isOn, fill, handle, onObjects, offObjects.
    static void Fields(UIToggle& c, engine::TemplateFieldVisitor& v);

    // Takes the knob's distance and shows the state without animation; runs once, before the first
    // change (templates run it once their references are set).
    void SetUp();

private:
    bool _isOn = false;
    float _handleInitX = 40;
    bool _setUp = false;
};

}  // namespace game
