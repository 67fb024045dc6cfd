#include "engine/fx/ParticleSystemRenderer.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystemRenderer);

void ParticleSystemRenderer::Draw(DrawContext& context) {
    auto* system = GetNode()->GetComponent<ParticleSystem>();
    if (!system || !system->IsAlive()) return;
    _mesh.Clear();
    system->BakeMesh(_mesh);
    const Texture* tex = mainTexture();
    context.DrawMesh(_mesh, GetNode()->LocalToWorld(), tex ? tex : Texture::White().get(), Color::White());
}

}  // namespace engine
