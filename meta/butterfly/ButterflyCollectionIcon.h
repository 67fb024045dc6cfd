#pragma once
// One cell of the butterfly collection: the picture, the name ("?" until hatched), the stars, and a button
// that unlocks the butterfly or raises its rating with tokens, green when the tokens pay for it. While
// shown it follows unlocks and upgrades: its own play the star and picture animations, any other one only
// changes what the tokens afford.
#include <array>
#include <vector>

#include "engine/object/Component.h"

namespace engine {
class Animator;
class Node;
class Text;
}  // namespace engine

namespace game {

class ButterflyIcon;
class ButterflyStarRating;
class LangText;
class UIButton;

class ButterflyCollectionIcon : public engine::Component {
    ENGINE_COMPONENT(ButterflyCollectionIcon)
public:
    static constexpr const char* UnHatchedName = "?";
    static constexpr std::array<const char*, 4> IdleAniNames = {"ButterflyCollectionIdle", "ButterflyCollectionIdle1",
                                                                "ButterflyCollectionIdle2", "ButterflyCollectionIdle3"};
    static constexpr std::array<const char*, 3> UpgradeAniNames = {"ButterflyCollection1", "ButterflyCollection2",
                                                                   "ButterflyCollection3"};
    static constexpr float UpgradeDelay = 0.3f;
    // The button's token, price and label stand as one row in its middle, this far from its ends (a share of
    // its height) and apart from one another; the label takes what is left, best fit shrinking it.
    static constexpr float ButtonRowEnds = 0.22f;
    static constexpr float TokenToPrice = 4;
    static constexpr float PriceToLabel = 8;

    UIButton* CenterUIButton = nullptr;
    engine::Node* NewGo = nullptr;
    LangText* NewText = nullptr;
    engine::Text* NameText = nullptr;
    engine::Text* PriceText = nullptr;
    LangText* BtnText = nullptr;
    engine::Node* MaxGo = nullptr;
    engine::Node* GreenBgGo = nullptr;
    engine::Node* GrayBgGo = nullptr;
    ButterflyIcon* Icon = nullptr;
    std::vector<ButterflyStarRating*> Stars;
    engine::Animator* IconAnimator = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Once, when the cache makes the cell.
    void Create();
    void SetIndex(int index) { _butterflyIndex = index; }
    void Fill(int index);
    void UpdateIconState();

    int ButterflyIndex() const { return _butterflyIndex; }
    int Rating() const { return _rating; }
    // What the cell's button offers now: green when the tokens pay for it.
    bool IsAffordable() const;

private:
    void OnClickCenter();
    void OnUnlockButterFly(int index);
    void OnUpgradeButterFly(int index);
    void RatingStep();
    void ShowRating();
    void LayOutButtonRow();

    int _butterflyIndex = -1;
    int _rating = 0;
    bool _created = false;
    bool _subscribed = false;
};

}  // namespace game
