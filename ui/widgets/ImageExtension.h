#pragma once
// Image helpers.
namespace engine {
class Image;
}

namespace game {

class ImageExtension {
public:
    // Replaces the alpha of the image's colour only.
    static void SetAlpha(engine::Image* image, float alpha);
};

}  // namespace game
