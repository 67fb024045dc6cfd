#pragma once
// One request for an effect: its type, where it appears and moves to, its timings, and two arguments for the
// effect's script. A value: copied whenever it is passed on or kept.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/base/Math.h"
#include "engine/object/Node.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/UIType.h"

namespace game {

class PfxBehaviour;

// The object argument of a request: a text, a sprite, a callback or a record. No alternative converts from a
// vector, so the Show shortcuts that differ only there stay distinct.
using PfxArg = std::variant<std::monostate, std::string, std::shared_ptr<engine::Sprite>, std::function<void()>,
                            std::shared_ptr<PageArg>>;

struct PfxInfo {
    static constexpr engine::Vec3 InvalidScale{-1, -1, -1};
    // The next request's id; wraps as an unsigned 32-bit number.
    static inline uint32_t _uid = 0;

    uint32_t Id;
    int PfxType;
    engine::Handle<engine::Node> Parent;  // none: the manager's default root
    bool IsWorld = false;
    int SoringOrder = -1;
    engine::Vec3 OriginPos{};
    engine::Vec3 TargetPos{};  // (0, 0, 0): no move
    float Rotation = -1;
    engine::Vec3 OriginScale = InvalidScale;
    engine::Vec3 TargetScale = InvalidScale;
    float DelayTime = -1;
    float StayTime = -1;
    float Duration = 1;
    engine::Ease EaseX = engine::Ease::Linear;
    engine::Ease EaseY = engine::Ease::Linear;
    engine::AnimationCurve CurveX;  // with keys it replaces EaseX
    engine::AnimationCurve CurveY;
    bool IsLoop = false;
    engine::LoopType LoopType = engine::LoopType::Restart;
    std::function<void(PfxBehaviour*)> OnFinish;
    float DelayDestroy = -1;
    int arg0 = 0;
    PfxArg arg1;

    explicit PfxInfo(int pfxType) : Id(_uid++), PfxType(pfxType) {}
    template <class E>
    requires std::is_enum_v<E>
    explicit PfxInfo(E pfxType) : PfxInfo(static_cast<int>(pfxType)) {}

    // Vectors are equal when the squared length of their difference is below 1e-10.
    static bool Equal(engine::Vec3 a, engine::Vec3 b) {
        const engine::Vec3 d = a - b;
        return d.x * d.x + d.y * d.y + d.z * d.z < 9.99999944e-11f;
    }

    // The object argument as a text (empty when it is something else), a sprite or a callback (null).
    std::string Text() const;
    std::shared_ptr<engine::Sprite> SpriteArg() const;
    std::function<void()> Callback() const;
};

}  // namespace game
