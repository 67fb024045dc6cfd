#include "core/UIParticle.h"

#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIParticle);

void UIParticle::UpdateMaterial() {
    if (auto* r = _particleSystemRenderer.GetLive()) _particleTexture = r->sprite ? r->sprite->texture : nullptr;
    SetAllDirty();
}

void UIParticle::OnEnable() {
    engine::Graphic::OnEnable();
    if (auto* r = _particleSystemRenderer.GetLive()) r->SetEnabled(false);  // only the UI copy draws
    UpdateMaterial();
}

void UIParticle::Update() {
    // Particles that outlive a stop without clearing keep moving, so they keep being redrawn too.
    auto* ps = _particleSystem.GetLive();
    if (ps && (ps->isPlaying() || ps->IsAlive())) SetVerticesDirty();
}

void UIParticle::OnPopulateMesh(engine::Mesh& mesh) {
    // In the system's own space, no transform applied. With no particle alive the mesh stays empty, so
    // particles that died do not linger on screen.
    if (auto* ps = _particleSystem.GetLive()) ps->BakeMesh(mesh);
}

void UIParticle::StartParticle() {
    if (auto* ps = _particleSystem.GetLive()) ps->Play(true);
}

void UIParticle::StopParticle() {
    if (auto* ps = _particleSystem.GetLive())
        ps->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    SetVerticesDirty();  // the next draw bakes an empty mesh
}

}  // namespace game
