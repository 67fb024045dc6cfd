/*
 * Draws track 0 of a SkeletonState as an image whose sprite changes with the animation. While
 * enabled, the view is registered with the AnimationDriver; each tick updates the state, then
 * ShowFrame turns the animation time into a frame name and a sprite. The starting animation needs
 * data, so both SetSkeletonData and OnEnable try to set it, and _startingPlayed stops a later
 * enable from restarting it.
 */
#include "engine/anim/SkeletonView.h"

#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SkeletonView);

void SkeletonView::SetSkeletonData(std::shared_ptr<SkeletonData> data) {
    _state.SetData(std::move(data));
    _startingPlayed = false;
    if (!startingAnimation.empty() && _state.Data()) {
        _state.SetAnimation(0, startingAnimation, startingLoop);
        _startingPlayed = true;
    }
    ShowFrame();
}

void SkeletonView::ClearState() {
    _state.ClearTracks();
    ShowFrame();
}

void SkeletonView::Refresh() {
    _state.Update(0);
    ShowFrame();
}

void SkeletonView::ShowFrame() {
    static const std::string none;
    const TrackEntry* e = _state.GetCurrent(0);
    const SkeletonClip* clip = e ? e->Animation() : nullptr;
    const int index = clip ? clip->FrameAt(e->AnimationTime()) : -1;
    const std::string& name = index >= 0 ? clip->frames[static_cast<size_t>(index)] : none;
    // An unchanged frame leaves the mesh alone. With no sprite for a named frame the lookup runs
    // again, so one put into frameSprites later is picked up.
    if (name == _frameName && (sprite || name.empty())) return;
    _frameName = name;
    if (name.empty()) {
        sprite = nullptr;
    } else if (auto it = frameSprites.find(name); it != frameSprites.end()) {
        sprite = it->second;
    } else {
        sprite = Sprite::Load(name);
        frameSprites[name] = sprite;  // a failed load is not retried every frame
    }
    SetVerticesDirty();
}

void SkeletonView::AnimationTick(float deltaTime, float unscaledDeltaTime) {
    _state.Update(unscaledTime ? unscaledDeltaTime : deltaTime);
    ShowFrame();
}

void SkeletonView::Awake() {
    Image::Awake();
}

void SkeletonView::OnEnable() {
    Image::OnEnable();
    if (Player* p = GetPlayer()) {
        _driver = &p->Service<AnimationDriver>();
        _driver->Add(this);
    }
    if (!_startingPlayed && !startingAnimation.empty() && _state.Data()) {
        _state.SetAnimation(0, startingAnimation, startingLoop);
        _startingPlayed = true;
    }
}

void SkeletonView::OnDisable() {
    if (_driver) _driver->Remove(this);
    _driver = nullptr;
}

void SkeletonView::OnDestroy() {
    // Unregisters the view so the driver keeps no pointer to it; after an earlier OnDisable,
    // _driver is null and this does nothing.
    OnDisable();
}

}  // namespace engine
