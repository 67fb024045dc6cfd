#pragma once
// One display slot of a scene in the decoration editor: the butterfly flying in it with a delete button, or
// an empty placeholder. Deleting empties the slot at once (the scene lets that butterfly go), but not while
// the scene is still fading one out.
#include "core/data/ButterFlySpectacle.h"
#include "engine/object/Component.h"

namespace engine {
class Node;
}

namespace game {

class ButterflyIcon;
class UIButton;

class ButterflyBooth : public engine::Component {
    ENGINE_COMPONENT(ButterflyBooth)
public:
    UIButton* UIButtonDelete = nullptr;
    engine::Node* bg = nullptr;
    ButterflyIcon* Icon = nullptr;
    engine::Node* ObjHold = nullptr;  // empty placeholder

    void Awake() override;
    void Init(int slotIndex) { _slotIndex = slotIndex; }
    void SetSpectacle(ButterFlySpectacle spectacle) { _spectacle = spectacle; }
    // b < 0 shows the slot empty.
    void ShowButterfly(int butterflyIndex);
    void OnClickDelete();

    int ButterflyIndex() const { return _butterflyIndex; }
    int SlotIndex() const { return _slotIndex; }

private:
    ButterFlySpectacle _spectacle = ButterFlySpectacle::First;
    int _butterflyIndex = -1;
    int _slotIndex = 0;
    bool _wired = false;
};

}  // namespace game
