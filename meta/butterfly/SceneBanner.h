#pragma once
// One scene of the decoration editor's scene tab: its picture as a button, a lock and grey cover while the
// scene is locked, and a mark on the scene being shown. A tap on a locked one only says so; on the shown one
// it closes the editor; on another it opens that scene.
#include "core/data/ButterFlySpectacle.h"
#include "engine/object/Component.h"

namespace engine {
class Node;
}

namespace game {

class UIButton;

class SceneBanner : public engine::Component {
    ENGINE_COMPONENT(SceneBanner)
public:
    static constexpr const char* LockTips = "Butterfly_Tips_Lock";

    UIButton* SelectButton = nullptr;
    engine::Node* LockGo = nullptr;
    engine::Node* BlackGo = nullptr;   // grey cover
    engine::Node* SelectGo = nullptr;  // selected mark

    void Awake() override;
    void Prepare(ButterFlySpectacle spectacle);
    void OnClickSelect();

    ButterFlySpectacle Spectacle() const { return _spectacle; }
    bool IsUnlock() const { return _isUnlock; }

private:
    ButterFlySpectacle _spectacle = ButterFlySpectacle::First;
    bool _isUnlock = false;
    bool _isClick = false;
    bool _wired = false;
};

}  // namespace game
