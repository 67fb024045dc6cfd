#pragma once
// The butterfly decoration editor, over the scene page: a scene tab to pick the scene to look at, and a
// butterfly tab to choose which hatched butterflies fly in the scene's display slots. Choices and deletions
// take effect as they are made; closing keeps them.
#include <memory>

#include "core/data/ButterFlySpectacle.h"
#include "engine/base/Math.h"
#include "ui/shell/GamePage.h"

namespace game {

class ButterflySelectUI;
class SelectButterfly;
class SelectScene;

enum class ButterFlySelectTab { Scene = 0, ButterFly = 1 };

class ButterflySelectPage : public GamePage {
    ENGINE_COMPONENT(ButterflySelectPage)
public:
    static constexpr engine::Color NormalColor{92 / 255.0f, 96 / 255.0f, 107 / 255.0f, 1};
    static constexpr engine::Color SelectColor{77 / 255.0f, 80 / 255.0f, 88 / 255.0f, 1};

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void Clear() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnRemove() override;

    void UpdateSelectTab();
    void OnClickTab(ButterFlySelectTab tab);
    void OnClickClose();
    void OnClickConfirm();

    ButterflySelectUI* UI() const { return _ui; }
    SelectScene* Scene() const { return _selectScene; }
    SelectButterfly* Butterfly() const { return _selectButterfly; }
    ButterFlySelectTab Tab() const { return _tab; }
    ButterFlySpectacle Spectacle() const { return _spectacle; }

private:
    void OnSelectShowButterFly(ButterFlySpectacle spectacle);

    ButterflySelectUI* _ui = nullptr;
    SelectScene* _selectScene = nullptr;
    SelectButterfly* _selectButterfly = nullptr;
    bool _isClick = false;
    ButterFlySpectacle _spectacle = ButterFlySpectacle::First;
    ButterFlySelectTab _tab = ButterFlySelectTab::Scene;
};

}  // namespace game
