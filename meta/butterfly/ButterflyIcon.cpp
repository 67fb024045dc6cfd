/*
 * Shows one butterfly as four images, picking its sprites by number and tinting them by ownership.
 * References the view's template sets are kept; Awake looks up the missing ones by child name, and
 * SetButterFlyIcon passes over an image that is still null after that.
 */
#include "meta/butterfly/ButterflyIcon.h"

#include <algorithm>

#include "core/D.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyIcon);

namespace {
// The constant is there to run the lambda during static initialization, which registers the field
// names.
const bool kFields = [] {
    engine::TemplateFields::Register<ButterflyIcon>([](ButterflyIcon& b, engine::TemplateFieldVisitor& v) {
        v.Ref("ImageMidLeft", b.ImageMidLeft);
        v.Ref("ImageMidRight", b.ImageMidRight);
        v.Ref("ImageLeft", b.ImageLeft);
        v.Ref("ImageRight", b.ImageRight);
    });
    return true;
}();

engine::Image* ChildImage(engine::Node* node, const char* name) {
    engine::Node* child = node ? node->FindChild(name) : nullptr;
    return child ? child->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void ButterflyIcon::Awake() {
    // A view without references set finds its four halves by their names.
    engine::Node* node = GetNode();
    if (!ImageLeft) ImageLeft = ChildImage(node, "Left");
    if (!ImageRight) ImageRight = ChildImage(node, "Right");
    if (!ImageMidLeft) ImageMidLeft = ChildImage(node, "MidLeft");
    if (!ImageMidRight) ImageMidRight = ChildImage(node, "MidRight");
}

void ButterflyIcon::SetButterFlyIcon(int index, bool isCollect) {
    // Ids count from 0 but the picture files from 1: index 6 loads ident_butterfly_7_half.png and,
    // being in the special list, ident_butterfly_7_half_r.png for the right wing.
    const int n = index + 1;
    auto half = engine::Sprite::Load(D::SafeFormat(HalfFormat, n));
    auto mid = engine::Sprite::Load(D::SafeFormat(MidFormat, n));
    const bool special =
        std::find(_specialButterflyIndex.begin(), _specialButterflyIndex.end(), index) != _specialButterflyIndex.end();
    auto right = special ? engine::Sprite::Load(D::SafeFormat(HalfRightFormat, n)) : half;
    const engine::Color tint = isCollect ? engine::Color{1, 1, 1, 1} : _grayColor;
    auto set = [&tint](engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
        if (!image) return;
        // A null sprite leaves the former picture in place, while the tint still changes.
        if (sprite) image->sprite = sprite;
        image->color = tint;
        image->SetVerticesDirty();
    };
    set(ImageMidLeft, mid);
    set(ImageMidRight, mid);
    set(ImageLeft, half);
    set(ImageRight, right);
}

}  // namespace game
