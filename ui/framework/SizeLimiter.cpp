/*
 * Limits a rectangle's width and height separately, each from the size it was given rather than
 * the size last set here. Limit records both sizes per axis, and Given compares the rectangle with
 * that record to tell its own result from a new outside size. LayoutSignature hashes the same
 * inputs.
 */
#include "ui/framework/SizeLimiter.h"

#include <algorithm>

#include "engine/object/ComponentFactory.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SizeLimiter);

namespace {
const bool kFields = (engine::TemplateFields::Register<SizeLimiter>(&SizeLimiter::Fields), true);
}  // namespace

// The minimum is tested against `given`, not the capped size: given 300, limit 200, minimum 250
// ends at 200, while given 100 ends at 250. A negative minimum counts as 0.
float SizeLimiter::LimitedSize(float given, bool limited, float limit, int minimum) {
    float size = given;
    if (limited && given > limit) size = limit;
    const float floor = static_cast<float>(std::max(minimum, 0));
    if (given < floor) size = floor;
    return size;
}

engine::RectTransform* SizeLimiter::MyRect() const {
    if (!_myRect) _myRect = GetNode()->GetComponent<engine::RectTransform>();
    return _myRect;
}

float SizeLimiter::Given(int axis) const {
    const engine::RectTransform* rect = MyRect();
    if (!rect) return 0;
    const float now = axis == 0 ? rect->rect().width : rect->rect().height;
    // Still what we set: the size we were given then stands.
    return now == _applied[axis] ? _given[axis] : now;
}

void SizeLimiter::Limit(int axis) {
    engine::RectTransform* rect = MyRect();
    if (!rect || !_limitedRectTransform) return;
    const float given = Given(axis);
    const float limit = axis == 0 ? _limitedRectTransform->rect().width : _limitedRectTransform->rect().height;
    const float size = axis == 0 ? LimitedSize(given, _limitedHor, limit, _limitedHorMin)
                                 : LimitedSize(given, _limitedVer, limit, _limitedVerMin);
    // Stored so that a later pass, finding 200 where 300 was given, starts from 300 again and can
    // grow back when the limit does.
    _given[axis] = given;
    _applied[axis] = size;
    rect->SetSizeWithCurrentAnchors(
        axis == 0 ? engine::RectTransform::Axis::Horizontal : engine::RectTransform::Axis::Vertical, size);
}

uint64_t SizeLimiter::LayoutSignature() const {
    uint64_t h = Mix(_limitedHor, _limitedVer);
    // The casts through uint32_t stop a negative minimum from sign-extending into the other half.
    h = Mix(h,
            static_cast<uint64_t>(static_cast<uint32_t>(_limitedHorMin)) << 32 | static_cast<uint32_t>(_limitedVerMin));
    // Given, not the current size, so this controller's own resize leaves the signature unchanged.
    h = Mix(h, Bits(Given(0)));
    h = Mix(h, Bits(Given(1)));
    if (_limitedRectTransform) {
        h = Mix(h, Bits(_limitedRectTransform->rect().width));
        h = Mix(h, Bits(_limitedRectTransform->rect().height));
    }
    return h;
}

void SizeLimiter::Fields(SizeLimiter& c, engine::TemplateFieldVisitor& v) {
    v.Field("limitedHor", c._limitedHor);
    v.Field("limitedHorMin", c._limitedHorMin);
    v.Field("limitedVer", c._limitedVer);
    v.Field("limitedVerMin", c._limitedVerMin);
    v.Ref("limitedRectTransform", c._limitedRectTransform);
}

}  // namespace game
