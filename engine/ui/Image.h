#pragma once
// Sprite drawing in four kinds: simple (optionally aspect-kept), sliced (nine-slice), tiled and filled
// (horizontal, vertical or radial with a fill amount). Also RawImage: a texture with a uv rectangle.
#include <functional>
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    // Radial90 (a quarter fan about a corner, for bent pieces): 0 bottom-left, 1 top-left, 2 top-right,
    // 3 bottom-right.
    enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    float pixelsPerUnitMultiplier = 1;
    // Hits need at least this alpha in the sprite's pixels under the point (0: every point of the rect).
    float alphaHitTestMinimumThreshold = 0;

    // Sprite pixels per canvas unit at a multiplier of 1 (sprites are authored for the reference resolution).
    static constexpr float kReferencePixelsPerUnit = 100;

    // The rectangle takes the sprite's pixel size.
    void SetNativeSize();
    // The rectangle the mesh fills (the rectangle, narrowed when the aspect is kept).
    Rect DrawRect() const;
    bool Raycast(Vec2 local) const override;
    const Texture* mainTexture() const override { return sprite ? sprite->texture.get() : nullptr; }
    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(Mesh& mesh) override;
    uint64_t MeshKey() const override;

private:
    void Simple(Mesh& mesh, Rect r) const;
    void Sliced(Mesh& mesh, Rect r) const;
    void Tiled(Mesh& mesh, Rect r) const;
    void Filled(Mesh& mesh, Rect r) const;
    void RadialQuarter(Mesh& mesh, Rect r, float amount, const std::function<Vec2(Vec2)>& uvOf) const;
};

class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage)
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    const Texture* mainTexture() const override { return texture.get(); }
    void SetNativeSize();

protected:
    void OnPopulateMesh(Mesh& mesh) override;
    uint64_t MeshKey() const override;
};

}  // namespace engine
