#pragma once
// Caps its rectangle at another rectangle's size per axis and keeps a minimum per axis. Both tests use the
// size the rectangle was given (by its anchors or another controller), not the size this one set, so a
// cap below the minimum wins for a rectangle that started above the minimum.
#include "engine/assets/TemplateFields.h"
#include "engine/ui/LayoutController.h"

namespace engine {
class RectTransform;
}

namespace game {

class SizeLimiter : public engine::LayoutController {
    ENGINE_COMPONENT(SizeLimiter)
public:
    bool _limitedHor = false;
    int _limitedHorMin = 0;
    bool _limitedVer = false;
    int _limitedVerMin = 0;
    engine::RectTransform* _limitedRectTransform = nullptr;

    void SetLayoutHorizontal() override { Limit(0); }
    void SetLayoutVertical() override { Limit(1); }
    uint64_t LayoutSignature() const override;
    bool IsSelfController() const override { return true; }

    static void Fields(SizeLimiter& c, engine::TemplateFieldVisitor& v);

    // The size a limited or raised axis ends at, from the size it was given.
    static float LimitedSize(float given, bool limited, float limit, int minimum);

private:
    engine::RectTransform* MyRect() const;
    float Given(int axis) const;
    void Limit(int axis);

    mutable engine::RectTransform* _myRect = nullptr;
    // Per axis: the size this controller set last, and the size it was given then.
    float _applied[2] = {-1, -1};
    float _given[2] = {0, 0};
};

}  // namespace game
