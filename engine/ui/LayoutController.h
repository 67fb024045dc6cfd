#pragma once
// Components that size or place rectangles (layout groups, size fitters, limiters). They register with the
// UI system while enabled; the layout pass rebuilds one only when its signature (a hash of everything it
// reads) moved or it was marked dirty, so a steady screen costs a hash per controller.
#include <cstdint>

#include "engine/object/Component.h"

namespace engine {

class RectTransform;

class LayoutController : public Component {
public:
    // Bottom-up: work out the sizes this controller will report (children first).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // Top-down: apply them.
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Changes whenever a rebuild would come out differently.
    virtual uint64_t LayoutSignature() const = 0;

    // Controllers that size their own rectangle (fitters) go before the groups on the same node.
    virtual bool IsSelfController() const { return false; }
    void SetDirty() { _dirty = true; }
    void OnEnable() override;
    void OnDisable() override;

    // For the layout pass.
    bool _dirty = true;
    uint64_t _signature = 0;
    int _depth = 0;

protected:
    static uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ULL + 0x9e3779b97f4a7c15ULL; }
    static uint64_t Bits(float f);
};

}  // namespace engine
