#pragma once
// A dialog's window that opens and closes with a puppy peeking over it and its paw on the edge: the
// window's clips "PageShow" and "PageHide", and the two skeletons' "PageAppear" and "PageIdle".
#include <functional>

#include "engine/object/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class ClipAnimation;
class SkeletonView;
}  // namespace engine

namespace game {

class PuppyWindowAnimation : public engine::Component {
    ENGINE_COMPONENT(PuppyWindowAnimation)
public:
    static constexpr const char* PuppyAppear = "PageAppear";
    static constexpr const char* PuppyIdle = "PageIdle";
    static constexpr float InTime = 0.5f;
    static constexpr float OutClipTime = 0.5f;
    static constexpr float OutTime = 0.83f;

    engine::ClipAnimation* anim = nullptr;
    engine::SkeletonView* puppy = nullptr;
    engine::SkeletonView* puppyPaw = nullptr;

    void PlayInAnimation(std::function<void()> callback);
    void PlayOutAnimation(std::function<void()> callback);
    void OnDestroy() override;

private:
    void Appear(engine::SkeletonView* view);
    void Leave(engine::SkeletonView* view);

    engine::SequencePtr _sequence;
};

}  // namespace game
