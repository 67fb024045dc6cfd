#include "journey/views/JourneyNodeView.h"

#include "core/config/ConfJourneyMap.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/anim/SkeletonView.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "journey/JourneyDefine.h"
#include "journey/pages/JourneyPage.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(JourneyNodeView);

namespace {
const bool kFields = (engine::TemplateFields::Register<JourneyNodeView>(&JourneyNodeView::Fields), true);

void Show(engine::Node* node, bool show) {
    if (node) node->SetActive(show);
}
void Show(engine::Component* c, bool show) {
    if (c) c->GetNode()->SetActive(show);
}
void Resize(engine::Node* node, float size) {
    if (auto* rt = node ? node->GetComponent<engine::RectTransform>() : nullptr) rt->SetSizeDelta({size, size});
}
}  // namespace

void JourneyNodeView::Fields(JourneyNodeView& c, engine::TemplateFieldVisitor& v) {
    v.Ref("text", c.text);
    v.Ref("button", c.button);
    v.Ref("bgDisable", c.bgDisable);
    v.Ref("bgEnable", c.bgEnable);
    v.NodeListField("chests", c.chests);
    v.Field("chestAnimationClips", c.chestAnimationClips);
    v.NodeField("lockIcon", c.lockIcon);
    v.NodeField("puppyRoot1", c.puppyRoot1);
    v.NodeField("puppyPawRoot1", c.puppyPawRoot1);
    v.NodeField("puppyRoot2", c.puppyRoot2);
    v.NodeField("puppyPawRoot2", c.puppyPawRoot2);
    v.NodeField("IdleFxRoot", c.IdleFxRoot);
    v.NodeField("puppyMask", c.puppyMask);
    v.NodeField("root", c.root);
    v.NodeField("coinFlyPos", c.coinFlyPos);
    v.Ref("canvasGroup", c.canvasGroup);
}

void JourneyNodeView::Start() {
    if (_wired || !button) return;
    _wired = true;
    ButtonExtension::AddListener(button, [this] { OnClick(); });
}

void JourneyNodeView::SetObjParent(engine::Node* obj, engine::Node* parent) {
    if (!obj || !parent) return;
    obj->SetParent(parent, false);
    obj->SetLocalPosition({0, 0, 0});
    obj->SetLocalScale({1, 1, 1});
}

void JourneyNodeView::SetData(JourneyPage* journeyPage, int id, const ClickCallback& onClick, JourneyNodeData* nodeData,
                              engine::RectTransform* nodeMask) {
    _page = journeyPage;
    _onClick = onClick;
    _nodeMask = nodeMask;
    _nodeData = nodeData;
    if (_id != id) {
        _id = id;
        // Scripts and tests reach a node by its level.
        GetNode()->SetName("Node_" + std::to_string(id));
    }
    _config = ConfJourneyMap::Get(id);
    Redraw();
}

bool JourneyNodeView::HasChest() const {
    return ChestIndex() >= 0;
}

int JourneyNodeView::ChestIndex() const {
    if (!_config || _config->ChestID <= 0) return -1;
    const int index = _config->ChestID - 1;
    return index < static_cast<int>(chests.size()) ? index : -1;
}

bool JourneyNodeView::IsCurrent() const {
    if (!_nodeData) return false;
    if (_nodeData->state == JourneyNodeStateType::InProgress) return true;
    return _nodeData->state == JourneyNodeStateType::Finished && _page && _id == _page->NodeCount();
}

void JourneyNodeView::SampleChest(engine::Node* chest, const std::string& clip, bool opened) {
    auto* anim = chest ? chest->GetComponent<engine::ClipAnimation>() : nullptr;
    if (!anim || !anim->Play(clip)) return;
    anim->SetTime(opened ? anim->Length(clip) : 0.0f);
    anim->Stop();
}

void JourneyNodeView::SetSize(float size) {
    Resize(bgDisable ? bgDisable->GetNode() : nullptr, size);
    Resize(bgEnable ? bgEnable->GetNode() : nullptr, size);
    Resize(root, size);
    if (_nodeMask) _nodeMask->SetSizeDelta({size, size});
}

void JourneyNodeView::Redraw() {
    if (!_nodeData) return;
    const JourneyNodeStateType state = _nodeData->state;
    const bool locked = state == JourneyNodeStateType::Locked;
    const bool reached = state == JourneyNodeStateType::Finished || state == JourneyNodeStateType::InProgress;
    const int chest = ChestIndex();
    const bool hasChest = chest >= 0;

    for (size_t k = 0; k < chests.size(); ++k) {
        const bool shown = static_cast<int>(k) == chest;
        Show(chests[k], shown);
        if (shown) {
            static const std::string kOpen = "Open";
            const std::string& clip = k < chestAnimationClips.size() ? chestAnimationClips[k] : kOpen;
            SampleChest(chests[k], clip, state == JourneyNodeStateType::Finished);
        }
    }
    SetSize(hasChest ? ChestNodeSize : PlainNodeSize);
    Show(bgEnable, reached);
    Show(bgDisable, locked);
    if (_nodeMask) _nodeMask->GetNode()->SetActive(locked);

    const bool current = IsCurrent();
    Show(IdleFxRoot, current);
    if (current && _page) SetObjParent(_page->IdleFX(), IdleFxRoot);

    if (text) {
        text->SetText(std::to_string(_id));
        Show(text, !hasChest && !locked);
    }
    Show(lockIcon, !hasChest && locked);

    Show(puppyRoot1, false);
    Show(puppyPawRoot1, false);
    Show(puppyRoot2, false);
    Show(puppyPawRoot2, false);
    if (current && _page) {
        Show(puppyMask, !hasChest);
        engine::Node* puppyRoot = hasChest ? puppyRoot1 : puppyRoot2;
        engine::Node* pawRoot = hasChest ? puppyPawRoot1 : puppyPawRoot2;
        engine::SkeletonView* puppy = _page->Puppy();
        engine::SkeletonView* paw = _page->PuppyPaw();
        if (puppy) SetObjParent(puppy->GetNode(), puppyRoot);
        if (paw) SetObjParent(paw->GetNode(), pawRoot);
        Show(puppyRoot, true);
        Show(pawRoot, true);
        if (puppy) {
            engine::TrackEntry* e = puppy->AnimationState().GetCurrent(0);
            if (!e || e->AnimationName() != JourneyDefine::JourneyIdle)
                puppy->AnimationState().SetAnimation(0, JourneyDefine::JourneyIdle, true);
        }
    } else {
        Show(puppyMask, false);
    }
}

void JourneyNodeView::OnClick() {
    if (!_onClick) return;
    const engine::Vec3 at = GetNode()->Position();
    _onClick(_id, at);
}

}  // namespace game
