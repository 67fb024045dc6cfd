#pragma once
// The decoration editor's scene tab: one banner per scene of the collection, in order (the banners beyond
// the collection's scenes hide), and a line that more scenes are coming.
#include <vector>

#include "core/data/ButterFlySpectacle.h"
#include "engine/object/Component.h"

namespace engine {
class Text;
}

namespace game {

class SceneBanner;

class SelectScene : public engine::Component {
    ENGINE_COMPONENT(SelectScene)
public:
    std::vector<SceneBanner*> Options;
    engine::Text* TextComingSoon = nullptr;

    void Awake() override;
    void Fill(ButterFlySpectacle spectacle);

private:
    ButterFlySpectacle _spectacle = ButterFlySpectacle::First;
};

}  // namespace game
