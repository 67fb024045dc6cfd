#pragma once
// Sets the sorting layer and order of every particle renderer below its node in one call (pages sort
// their effects from their SortingLayer hook).
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace engine {
class ParticleSystemRenderer;
}

namespace game {

class UIParticles : public engine::Component {
    ENGINE_COMPONENT(UIParticles)
public:
    void SetParticlesOrder(const std::string& layer, int order);
    // The template's children exist by the first frame.
    void Start() override {
        if (!_collected) Collect();
    }

private:
    void Collect();
    bool _collected = false;
    std::vector<engine::Handle<engine::ParticleSystemRenderer>> _particleSystemRenderers;
};

}  // namespace game
