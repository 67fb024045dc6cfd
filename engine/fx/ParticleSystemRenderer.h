#pragma once
// Draws the particle system on its node as one batch of its own in the global draw order, at
// (sorting layer, sorting order); masks above it clip it like any UI element. With inCanvas it draws in its
// canvas's batch instead, in the tree's order like an image: behind what follows it, over what comes before.
#include <memory>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ParticleSystem;

class ParticleSystemRenderer : public SortedDrawable {
    ENGINE_COMPONENT(ParticleSystemRenderer)
public:
    std::shared_ptr<Sprite> sprite;  // null: plain quads
    bool inCanvas = false;

    bool HasOwnSorting() const override { return !inCanvas; }

    void Draw(DrawContext& context) override;
    const Texture* mainTexture() const { return sprite ? sprite->texture.get() : nullptr; }

private:
    Mesh _mesh;
};

}  // namespace engine
