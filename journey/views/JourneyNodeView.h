#pragma once
// One node of the journey map: its level number or chest, its reached or locked look, the lock, and the
// holders the puppy, its paw and the current level's idle effect move into.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/base/Math.h"
#include "engine/object/Component.h"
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
};

}  // namespace game
