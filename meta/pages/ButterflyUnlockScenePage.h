#pragma once
// Shows the picture of a newly unlocked butterfly scene; on closing, that scene opens. Nothing unlocks a
// second scene yet, so no page id registers it: it is built and tested as it stands.
#include <string>

#include "core/data/ButterFlySpectacle.h"
#include "ui/framework/PageArg.h"
#include "ui/shell/GamePage.h"

namespace game {

class ButterflyUnlockSceneUI;

class ButterflyUnlockSceneArg : public PageArg {
public:
    explicit ButterflyUnlockSceneArg(ButterFlySpectacle spectacle) : Spectacle(spectacle) {}
    ButterFlySpectacle Spectacle = ButterFlySpectacle::None;
};

class ButterflyUnlockScenePage : public GamePage {
    ENGINE_COMPONENT(ButterflyUnlockScenePage)
public:
    static constexpr const char* ScenePicture = "Local/Sprite/ButterflySelect/img_butterfly_scenes_{0}.png";

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void Clear() override;
    void AddEvent() override;
    void RemoveEvent() override;

    ButterFlySpectacle Spectacle() const { return _spectacle; }
    const std::string& PicturePath() const { return _picturePath; }
    ButterflyUnlockSceneUI* UI() const { return _ui; }

private:
    ButterflyUnlockSceneUI* _ui = nullptr;
    ButterFlySpectacle _spectacle = ButterFlySpectacle::None;
    std::string _picturePath;
};

}  // namespace game
