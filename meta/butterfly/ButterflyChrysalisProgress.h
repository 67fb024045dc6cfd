#pragma once
// The chrysalis bar of the scene page: the chrysalises held toward the next hatch. A raise tweens the bar
// and then leads into the hatching dialog when a hatch is possible.
#include "core/data/ButterFlySpectacle.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class ButterflyChrysalisProgress : public engine::Component {
    ENGINE_COMPONENT(ButterflyChrysalisProgress)
public:
    static constexpr float TimeProgress = 0.5f;
    static constexpr float HatchDelay = 0.3f;

    engine::Slider* SliderProgress = nullptr;
    engine::Text* TextProgress = nullptr;
    float _progress = 0;
    ButterFlySpectacle _spectacle = ButterFlySpectacle::First;

    void AddEvent();
    void RemoveEvent();
    void SetChrysalisProgress(ButterFlySpectacle spectacle);
    void SetSpectacle(ButterFlySpectacle spectacle) { _spectacle = spectacle; }
    void UpdateChrysalisState();
    void AddChrysalisProgress(float progress);

private:
    engine::TweenPtr _tween;
    bool _subscribed = false;
};

// One star of a star rating.
class ButterflyStarRating : public engine::Component {
    ENGINE_COMPONENT(ButterflyStarRating)
public:
    static constexpr const char* CollectStarAniName = "StarCollect";
    engine::Node* ObjStar = nullptr;

    void SetStarRating(bool isCollect);
    void PlayCollectStarAni();
};

}  // namespace game
