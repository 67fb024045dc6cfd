#pragma once
// Lets a template store one half (or a quarter) of a symmetric picture: the image on the same node draws
// it into one half of its rectangle and a mirrored copy into the other. Simple, sliced and tiled images;
// filled images keep their mesh. Its preferred size doubles on the mirrored axes.
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Image;
}

namespace game {

class ImageMirror : public engine::MeshModifier {
    ENGINE_COMPONENT(ImageMirror)
public:
    enum class MirrorModeType { Horizontal = 0, Vertical = 1, Quarter = 2, HorizontalInverse = 3, VerticalInverse = 4 };

    MirrorModeType MirrorMode() const { return mirrorMode; }
    // A different mode rebuilds the image's mesh; the same one does nothing.
    void SetMirrorMode(MirrorModeType mode);

    void ModifyMesh(engine::Mesh& mesh) override;
    // The image's triangle list (three vertices a triangle) mirrored in place; false when the image keeps
    // its mesh.
    bool Transform(std::vector<engine::Vertex>& list) const;

    // Layout element values.
    float minWidth() const { return 0; }
    float minHeight() const { return 0; }
    float flexibleWidth() const { return -1; }
    float flexibleHeight() const { return -1; }
    int layoutPriority() const { return 0; }
    float preferredWidth() const;
    float preferredHeight() const;

    // The sprite's size for the mode (doubled on the mirrored axes), anchors closed up.
    void SetNativeSize();

    static void Fields(ImageMirror& c, engine::TemplateFieldVisitor& v);

    MirrorModeType mirrorMode = MirrorModeType::Horizontal;

private:
    engine::Image* Img() const;
    void Simple(std::vector<engine::Vertex>& list, const engine::Rect& r) const;
    void Sliced(std::vector<engine::Vertex>& list, const engine::Rect& r) const;
    bool Tiled(std::vector<engine::Vertex>& list, const engine::Rect& r) const;
    void Mirror(std::vector<engine::Vertex>& list, const engine::Rect& r) const;

    mutable std::vector<engine::Vertex> _meshCacheList;
};

}  // namespace game
