#pragma once
// One hatched butterfly in the decoration editor's grid: its picture and stars, a mark while it flies in the
// scene, and a choose button while the scene has a free slot and it is not flying there. Choosing puts it in
// the scene's first free slot. Every cell follows the choices and deletions made while it is shown.
#include <vector>

#include "core/data/ButterFlySpectacle.h"
#include "engine/object/Component.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

class ButterflyIcon;
class UIButton;

class ButterflyChoose : public engine::Component {
    ENGINE_COMPONENT(ButterflyChoose)
public:
    static constexpr const char* StarOn = "Local/Sprite/CommonButterfly/icon_star_1.png";
    static constexpr const char* StarOff = "Local/Sprite/CommonButterfly/icon_star_0.png";

    UIButton* UIButtonChoose = nullptr;
    UIButton* uiButtonChoose2 = nullptr;  // the whole cell, same action
    engine::Node* ObjSelect = nullptr;
    std::vector<engine::Image*> ImageStar;
    ButterflyIcon* Icon = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetInfo(int butterflyIndex, ButterFlySpectacle spectacle);
    void UpdateState();
    void OnClickChoose();

    int ButterflyIndex() const { return _butterflyIndex; }
    bool IsSelect() const { return _isSelect; }
    // The choose button is on show (and the whole cell takes taps).
    bool CanChoose() const;

private:
    void OnCancelChooseButterFly(ButterFlySpectacle spectacle, int butterflyIndex);
    void OnChooseButterFly(ButterFlySpectacle spectacle, int slot, int butterflyIndex);
    void Listen(bool on);

    int _butterflyIndex = 0;
    ButterFlySpectacle _spectacle = ButterFlySpectacle::First;
    bool _isSelect = false;
    bool _listening = false;
    bool _wired = false;
};

}  // namespace game
