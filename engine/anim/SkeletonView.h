#pragma once
// The skeletal character on screen: plays its animations through a SkeletonState and draws, as an image,
// the sprite of the current frame of track 0.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationDriver.h"
#include "engine/anim/SkeletonState.h"
#include "engine/ui/Image.h"

namespace engine {

class SkeletonView : public Image, public Animated {
    ENGINE_COMPONENT(SkeletonView)
public:
    std::string startingAnimation;  // played on track 0 when the view first wakes, if set
    bool startingLoop = true;
    bool unscaledTime = false;
    // Sprites by frame name; a name not here is loaded as an asset path.
    std::map<std::string, std::shared_ptr<Sprite>> frameSprites;

    void SetSkeletonData(std::shared_ptr<SkeletonData> data);
    SkeletonData* GetSkeletonData() const { return _state.Data(); }
    SkeletonState& AnimationState() { return _state; }
    // Drops every track: nothing plays and no frame is shown until an animation is set again.
    void ClearState();
    // The frame name drawn now (empty when none).
    const std::string& CurrentFrame() const { return _frameName; }
    // Applies the current track times at once (after setting a track time by hand).
    void Refresh();

    void AnimationTick(float deltaTime, float unscaledDeltaTime) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Without a frame to show nothing is drawn (an image would draw a plain quad).
    void OnPopulateMesh(Mesh& mesh) override {
        if (sprite) Image::OnPopulateMesh(mesh);
    }

private:
    void ShowFrame();

    SkeletonState _state;
    std::string _frameName;
    bool _startingPlayed = false;
    AnimationDriver* _driver = nullptr;
};

}  // namespace engine
