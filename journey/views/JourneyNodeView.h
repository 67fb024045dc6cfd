#pragma once
// One node of the journey map: its level number or chest, its reached or locked look, the lock, and the
// holders the puppy, its paw and the current level's idle effect move into.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Sequence.h"
#include "journey/views/JourneyNodeData.h"

namespace engine {
class CanvasGroup;
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ConfJourneyMap;
class JourneyPage;
class UIButton;

class JourneyNodeView : public engine::Component {
    ENGINE_COMPONENT(JourneyNodeView)
public:
    static constexpr float ChestNodeSize = 235;
    static constexpr float PlainNodeSize = 229;
    // The chest's opening and its rewards' flights.
    static constexpr float ChestOpenTime = 0.8f;
    static constexpr float CoinsOnlyWait = 0.35555556f;
    static constexpr float HintFlyWait = 1.0666667f;
    static constexpr float HintFlyTime = 0.6666667f;
    static constexpr float HintStartScale = 0.6f;
    static constexpr float HintEndScale = 0.8f;
    // The next node's unlock and the puppy's arrival on it.
    static constexpr float UnlockScale = 1.1f;
    static constexpr float UnlockHalfTime = 0.15f;
    static constexpr float PuppyAppearTime = 0.8f;
    static constexpr float PawHideDelay = 0.2f;
    using ClickCallback = std::function<void(int level, engine::Vec3 worldPosition)>;

    engine::Text* text = nullptr;
    UIButton* button = nullptr;
    engine::Image* bgDisable = nullptr;
    engine::Image* bgEnable = nullptr;
    // One chest look per chest id (index = ChestID - 1), each with a ClipAnimation playing its open clip.
    std::vector<engine::Node*> chests;
    std::vector<std::string> chestAnimationClips;
    engine::Node* lockIcon = nullptr;
    engine::Node* puppyRoot1 = nullptr;
    engine::Node* puppyPawRoot1 = nullptr;
    engine::Node* puppyRoot2 = nullptr;
    engine::Node* puppyPawRoot2 = nullptr;
    engine::Node* IdleFxRoot = nullptr;
    engine::Node* puppyMask = nullptr;
    engine::Node* root = nullptr;
    engine::Node* coinFlyPos = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    // Caches what the node shows and redraws it.
    virtual void SetData(JourneyPage* journeyPage, int id, const ClickCallback& onClick, JourneyNodeData* nodeData,
                         engine::RectTransform* nodeMask);
    virtual void OnClick();
    // Draws the node from its cached data (the scroll view's refresh of active cells).
    void Redraw();

    int Id() const { return _id; }
    const JourneyNodeData* NodeData() const { return _nodeData; }
    // The node's map row, or null when the level has none.
    const ConfJourneyMap* Config() const { return _config; }
    bool HasChest() const;
    // The chest look shown (ChestID - 1), or -1.
    int ChestIndex() const;
    // True when the idle effect and the puppy stand here: the level in progress, or the last level once done.
    bool IsCurrent() const;

    // Re-parents at local position 0 and scale 1.
    static void SetObjParent(engine::Node* obj, engine::Node* parent);

    // Appends the opening of the node's chest to `s`: its sound and clip, the coins flying to the top bar,
    // then the hints flying to `position` (the Play button). Nothing on a plain node.
    void CheckAndShowFinishAnimation(const engine::SequencePtr& s, engine::Vec3 position);
    // Appends the unlock of this (next) node: a pop, the unlock effect, the reached look fading in, the idle
    // effect moving here and the puppy showing up.
    void ShowLevelUnlock(const engine::SequencePtr& s);
    // The page's puppy and paw on this node, the puppy looping its idle.
    void ShowPuppy(bool hasChest);
    void HidePuppy();
    void ShowPuppyAppearAnimation();
    void ShowPuppyDisappearAnimation();
    // Where the chest's rewards start from, in world space.
    engine::Vec3 CoinFlyPoint() const;

    void Start() override;
    static void Fields(JourneyNodeView& c, engine::TemplateFieldVisitor& v);

private:
    void SampleChest(engine::Node* chest, const std::string& clip, bool opened);
    void SetSize(float size);

    JourneyPage* _page = nullptr;
    int _id = 0;
    ClickCallback _onClick;
    const ConfJourneyMap* _config = nullptr;
    engine::RectTransform* _nodeMask = nullptr;
    JourneyNodeData* _nodeData = nullptr;
    bool _wired = false;
    engine::SequencePtr _pawHide;
};

}  // namespace game
