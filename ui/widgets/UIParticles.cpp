/*
 * Gathers the particle renderers below the node once, in Start or on an earlier ordering call, and
 * reuses that list; nothing refreshes it afterwards.
 */
#include "ui/widgets/UIParticles.h"

#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIParticles);

void UIParticles::Collect() {
    std::vector<engine::ParticleSystemRenderer*> found;
    GetNode()->GetComponentsInChildren(found, false);
    _particleSystemRenderers.assign(found.begin(), found.end());
    _collected = true;
}

void UIParticles::SetParticlesOrder(const std::string& layer, int order) {
    if (!_collected) Collect();
    for (const auto& handle : _particleSystemRenderers) {
        // The stored handles can outlast their renderers, so one without a live target is skipped.
        if (engine::ParticleSystemRenderer* r = handle.GetLive()) {
            r->sortingLayerName = layer;
            r->sortingOrder = order;
        }
    }
}

}  // namespace game
