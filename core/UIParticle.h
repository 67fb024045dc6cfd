#pragma once
// A UI graphic that shows a particle system inside the UI, so that effects sort and mask like any other
// UI element. The system's own renderer is switched off while this is on.
#include <memory>

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/object/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace game {

class UIParticle : public engine::Graphic {
    ENGINE_COMPONENT(UIParticle)
public:
    engine::Handle<engine::ParticleSystem> _particleSystem;
    engine::Handle<engine::ParticleSystemRenderer> _particleSystemRenderer;
    std::shared_ptr<engine::Texture> _particleTexture;

    // Takes the texture from the renderer's sprite.
    void UpdateMaterial();
    const engine::Texture* mainTexture() const override { return _particleTexture.get(); }

    // Plays the system with its children.
    void StartParticle();
    // Stops the system and its children, clears their particles and what is drawn.
    void StopParticle();

    void OnEnable() override;
    void Update() override;

protected:
    void OnPopulateMesh(engine::Mesh& mesh) override;
};

}  // namespace game
