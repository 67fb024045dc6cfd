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
    // The sprite may be a region of an atlas: the quads' corners map onto it.
    if (sprite && sprite->texture)
        for (auto& v : _mesh.vertices) v.uv = sprite->UvAt({v.uv.x * sprite->rect.width, v.uv.y * sprite->rect.height});
    const Texture* tex = mainTexture();
    context.DrawMesh(_mesh, GetNode()->LocalToWorld(), tex ? tex : Texture::White().get(), Color::White());
}

}  // namespace engine
