#pragma once
// The guide that introduces butterfly tokens: four steps and a sample butterfly that shows, 2.6 s in,
// what tokens buy by gaining its third star. Its button closes it only once that has played (1.2 s
// later); a tap on the backdrop closes it at any time.
#include <vector>

#include "core/data/ButterFlySpectacle.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"
#include "ui/shell/GamePage.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class ButterflyIcon;
class ButterflyStarRating;
class ButterflyTokenIntroduceUI;

// The guide's sample butterfly.
class ButterflyTokenIntroduceIcon : public engine::Component {
    ENGINE_COMPONENT(ButterflyTokenIntroduceIcon)
public:
    static constexpr const char* IdleAniName = "ButterFlyTokenDesIconIdle";
    static constexpr const char* CollectionAniName = "ButterFlyTokenDesIconCollection";

    ButterflyIcon* Icon = nullptr;
    engine::Text* TextName = nullptr;
    std::vector<ButterflyStarRating*> StarRatings;
    engine::Animator* AnimatorIcon = nullptr;

    void Awake() override;
    void SetInfo(int butterflyIndex);
    void UpgradeStarRating();
    int Rating() const { return _rating; }

private:
    int _butterflyIndex = -1;
    int _rating = 0;
};

class ButterflyTokenIntroducePage : public GamePage {
    ENGINE_COMPONENT(ButterflyTokenIntroducePage)
public:
    static constexpr int ButterflyIndex = 3;
    static constexpr float TimeDelay = 2.6f;
    static constexpr float TimeDelay2 = 1.2f;
    static constexpr float BlurTime = 0.25f;
    static constexpr const char* AniName = "ButterFlyTokenDescription";

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void Clear() override;

    ButterflyTokenIntroduceIcon* Icon() const { return _icon; }
    ButterflyTokenIntroduceUI* UI() const { return _ui; }

private:
    ButterflyTokenIntroduceUI* _ui = nullptr;
    ButterflyTokenIntroduceIcon* _icon = nullptr;
    ButterFlySpectacle _spectacle = ButterFlySpectacle::First;
    engine::TweenPtr _sequence;
};

}  // namespace game
