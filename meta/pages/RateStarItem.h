#pragma once
// One star of the rate-us prompt: chosen when the pointer enters it, by a press landing on it or a finger
// sliding over it, so a slide lights the stars one by one and the last star entered sets the count.
#include <functional>

#include "engine/object/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Node;
}

namespace game {

class RateStarItem : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerDownHandler {
    ENGINE_COMPONENT(RateStarItem)
public:
    engine::Node* enableGo = nullptr;
    engine::Node* disableGo = nullptr;

    void Init(int index, std::function<void(int)> action);
    void SetStarState(bool isEnable);
    bool IsEnable() const { return _isEnable; }
    int Index() const { return _index; }

    void OnPointerEnter(engine::PointerEventData& e) override;
    // Takes the press, so that the finger's slide stays with the stars.
    void OnPointerDown(engine::PointerEventData& /*e*/) override {}
    void OnDestroy() override { _onClickStarAction = nullptr; }

private:
    bool _isEnable = false;
    int _index = 0;
    std::function<void(int)> _onClickStarAction;
};

}  // namespace game
