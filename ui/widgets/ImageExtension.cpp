/*
 * Changes an image's alpha in place; a null image is ignored.
 */
#include "ui/widgets/ImageExtension.h"

#include "engine/ui/Image.h"

namespace game {

void ImageExtension::SetAlpha(engine::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

}  // namespace game
