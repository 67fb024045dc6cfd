/*
 * Draws one level's node on the journey map from its record, and plays the chest, unlock and puppy
 * animations. SetData stores the record's address and the page, then Redraw works out from the
 * state and the chest what is visible. The puppy, its paw and the idle effect are obtained from
 * the page and moved under whichever node is current, so showing them here takes them from the
 * node that had them. The finish and unlock methods only append steps to the caller's sequence;
 * those steps run later and look the node up through a handle, doing nothing once it is gone.
 */
#include "journey/views/JourneyNodeView.h"

#include "core/GameMgr.h"
#include "core/config/ConfJourneyChest.h"
#include "core/config/ConfJourneyMap.h"
#include "core/sound/SoundMgr.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/anim/SkeletonView.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "journey/JourneyDefine.h"
#include "journey/pages/JourneyPage.h"
#include "ui/effects/PfxMgr.h"
#include "ui/framework/UILayer.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(JourneyNodeView);

namespace {
// The comma expression makes the registration an initializer, so it runs with this source's static
// initialization.
const bool kFields = (engine::TemplateFields::Register<JourneyNodeView>(&JourneyNodeView::Fields), true);

// Accepts null, so a template may leave out optional parts without a check at every call.
void Show(engine::Node* node, bool show) {
    if (node) node->SetActive(show);
}
void Show(engine::Component* c, bool show) {
    if (c) c->GetNode()->SetActive(show);
}
PfxMgr* Pfx() {
    return GameMgr::Inst ? GameMgr::Inst->PfxMgr : nullptr;
}
void Resize(engine::Node* node, float size) {
    if (auto* rt = node ? node->GetComponent<engine::RectTransform>() : nullptr) rt->SetSizeDelta({size, size});
}
}  // namespace

// The strings are the template's keys: renaming a member is free, but changing a string means
// changing the templates too.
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

// The flag keeps a second Start from adding a second listener, which would report each click
// twice. Without a button nothing is marked, so a later call can still wire it.
void JourneyNodeView::Start() {
    if (_wired || !button) return;
    _wired = true;
    ButtonExtension::AddListener(button, [this] { OnClick(); });
}

// Position and scale are reset after the move because the object arrives with the local values it
// had under its former parent. With either side null it stays where it was.
void JourneyNodeView::SetObjParent(engine::Node* obj, engine::Node* parent) {
    if (!obj || !parent) return;
    obj->SetParent(parent, false);
    obj->SetLocalPosition({0, 0, 0});
    obj->SetLocalScale({1, 1, 1});
}

// The record is kept by address, not copied, so the list holding it must not be reallocated or
// freed while this node can still be redrawn.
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
    // Looked up before Redraw, which needs it to choose between the chest and plain looks.
    _config = ConfJourneyMap::Get(id);
    Redraw();
}

bool JourneyNodeView::HasChest() const {
    return ChestIndex() >= 0;
}

// Chest ids count from 1 and the chests list from 0, so id 3 gives index 2. With only two chests
// in the template the result is -1 and the level is drawn as a plain node.
int JourneyNodeView::ChestIndex() const {
    if (!_config || _config->ChestID <= 0) return -1;
    const int index = _config->ChestID - 1;
    return index < static_cast<int>(chests.size()) ? index : -1;
}

// The last level stays current after it is finished: on a map of 100 nodes, a finished node 100
// still holds the puppy, as no later node can take it.
bool JourneyNodeView::IsCurrent() const {
    if (!_nodeData) return false;
    if (_nodeData->state == JourneyNodeStateType::InProgress) return true;
    return _nodeData->state == JourneyNodeStateType::Finished && _page && _id == _page->NodeCount();
}

// Sets a still pose: the clip is started only so that its time can be moved to the end (opened) or
// the beginning (closed), then stopped.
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
    // A state of None is neither locked nor reached, so both backgrounds are hidden.
    const bool reached = state == JourneyNodeStateType::Finished || state == JourneyNodeStateType::InProgress;
    const int chest = ChestIndex();
    const bool hasChest = chest >= 0;

    for (size_t k = 0; k < chests.size(); ++k) {
        const bool shown = static_cast<int>(k) == chest;
        Show(chests[k], shown);
        if (shown) {
            static const std::string kOpen = "Open";
            // A chest without its own entry in the clip list uses the clip named "Open".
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

    // Clears both pairs of roots first, because a recycled node may have shown a chest level with
    // pair 1 and now show a plain one with pair 2.
    HidePuppy();
    if (current && _page)
        ShowPuppy(hasChest);
    else
        Show(puppyMask, false);
}

// A chest node seats the puppy and paw in pair 1, a plain node in pair 2, and only the plain node
// uses the puppy mask.
void JourneyNodeView::ShowPuppy(bool hasChest) {
    Show(puppyMask, !hasChest);
    engine::Node* puppyRoot = hasChest ? puppyRoot1 : puppyRoot2;
    engine::Node* pawRoot = hasChest ? puppyPawRoot1 : puppyPawRoot2;
    engine::SkeletonView* puppy = _page ? _page->Puppy() : nullptr;
    engine::SkeletonView* paw = _page ? _page->PuppyPaw() : nullptr;
    if (puppy) SetObjParent(puppy->GetNode(), puppyRoot);
    if (paw) SetObjParent(paw->GetNode(), pawRoot);
    Show(puppyRoot, true);
    Show(pawRoot, true);
    if (!puppy) return;
    // A redraw of the node it already idles on does not restart the loop.
    engine::TrackEntry* e = puppy->AnimationState().GetCurrent(0);
    if (!e || e->AnimationName() != JourneyDefine::JourneyIdle)
        puppy->AnimationState().SetAnimation(0, JourneyDefine::JourneyIdle, true);
}

void JourneyNodeView::HidePuppy() {
    Show(puppyRoot1, false);
    Show(puppyPawRoot1, false);
    Show(puppyRoot2, false);
    Show(puppyPawRoot2, false);
}

void JourneyNodeView::ShowPuppyDisappearAnimation() {
    // Seats the puppy on this node first; the idle this may start is replaced at once, as the jump
    // plays on the same track.
    ShowPuppy(HasChest());
    if (engine::SkeletonView* puppy = _page ? _page->Puppy() : nullptr)
        puppy->AnimationState().SetAnimation(0, JourneyDefine::JourneyDisappear, false);
    if (engine::SkeletonView* paw = _page ? _page->PuppyPaw() : nullptr)
        paw->AnimationState().SetAnimation(0, JourneyDefine::JourneyDisappear, false);
    // The paw goes a little after the jump starts.
    engine::Tweens::KillAndReset(_pawHide);
    _pawHide = engine::Tweens::MakeSequence();
    _pawHide->SetTarget(GetNode());
    _pawHide->AppendInterval(PawHideDelay);
    engine::Handle<JourneyNodeView> self(this);
    _pawHide->AppendCallback([self] {
        if (JourneyNodeView* node = self.GetLive()) {
            Show(node->puppyPawRoot1, false);
            Show(node->puppyPawRoot2, false);
        }
    });
}

void JourneyNodeView::ShowPuppyAppearAnimation() {
    // Redraw shows the mask on a locked node, and it would still cover the puppy if the node was
    // last drawn locked.
    if (_nodeMask) _nodeMask->GetNode()->SetActive(false);
    ShowPuppy(HasChest());
    engine::SkeletonView* puppy = _page ? _page->Puppy() : nullptr;
    engine::TrackEntry* appear =
        puppy ? puppy->AnimationState().SetAnimation(0, JourneyDefine::JourneyAppear, false) : nullptr;
    if (appear) {
        engine::Handle<JourneyNodeView> self(this);
        // Both paw roots are shown without asking which is in use, since ShowPuppy has put the paw
        // under just one of them.
        appear->Complete += [self](engine::TrackEntry*) {
            if (JourneyNodeView* node = self.GetLive()) {
                Show(node->puppyPawRoot1, true);
                Show(node->puppyPawRoot2, true);
            }
        };
    }
    if (engine::SkeletonView* paw = _page ? _page->PuppyPaw() : nullptr) {
        // Drops whatever the paw was still playing, such as its disappearance from the previous
        // node, before it appears here.
        paw->AnimationState().ClearTracks();
        paw->AnimationState().SetAnimation(0, JourneyDefine::JourneyAppear, false);
    }
}

// Appends the chest opening, then coins, then hints flying to the given position. A node without a
// chest appends nothing, so the caller's sequence gains no delay.
void JourneyNodeView::CheckAndShowFinishAnimation(const engine::SequencePtr& s, engine::Vec3 position) {
    const int chest = ChestIndex();
    if (!s || chest < 0) return;
    // The config can't be null here: ChestIndex returns -1 without one.
    const ConfJourneyChest* row = ConfJourneyChest::Get(_config->ChestID);
    if (!row)
        engine::Log::Error("[JourneyNodeView] the chest " + std::to_string(_config->ChestID) + " of level " +
                           std::to_string(_id) + " has no row; it opens empty");
    // A chest without a row counts as 0 coins and 0 hints: it still opens and the sequence runs on
    // to the shorter ending.
    const int coin = row ? row->Coin : 0, hint = row ? row->Hint : 0;
    engine::Handle<JourneyNodeView> self(this);
    s->AppendCallback([self, chest] {
        JourneyNodeView* node = self.GetLive();
        if (!node) return;
        PlayGameSound(AudioIndex::ChestOpen);
        engine::Node* look = node->chests[static_cast<size_t>(chest)];
        auto* anim = look ? look->GetComponent<engine::ClipAnimation>() : nullptr;
        const size_t k = static_cast<size_t>(chest);
        if (anim) anim->Play(k < node->chestAnimationClips.size() ? node->chestAnimationClips[k] : "Open");
    });
    s->AppendInterval(ChestOpenTime);
    if (coin > 0)
        s->AppendCallback([self, coin] {
            JourneyNodeView* node = self.GetLive();
            if (PfxMgr* pfx = Pfx(); node && pfx)
                pfx->Show(PfxType::CoinCollect2, node->CoinFlyPoint(), UILayer::Effect, {}, coin, 0, 0, 0, 0);
        });
    // The two endings exclude each other: 50 coins and no hint wait CoinsOnlyWait, while any hint
    // waits HintFlyWait, launches, then waits HintFlyTime.
    if (hint <= 0) {
        s->AppendInterval(CoinsOnlyWait);
        return;
    }
    s->AppendInterval(HintFlyWait);
    s->AppendCallback([self, hint, position] {
        JourneyNodeView* node = self.GetLive();
        if (PfxMgr* pfx = Pfx(); node && pfx)
            pfx->Show(PfxType::HintFly, node->CoinFlyPoint(), position, {HintStartScale, HintStartScale, 1},
                      {HintEndScale, HintEndScale, 1}, {}, hint, 0, 0, 0, 0, nullptr,
                      PfxMgr::LayerNode(UILayer::Effect));
    });
    s->AppendInterval(HintFlyTime);
}

// Order matters: the node grows, swaps its locked look for the open one at full size, then shrinks
// back while the background fades in, and only then does the puppy arrive. Without a root the
// scaling is left out.
void JourneyNodeView::ShowLevelUnlock(const engine::SequencePtr& s) {
    if (!s) return;
    engine::Handle<JourneyNodeView> self(this);
    if (root) s->Append(engine::Tweens::Scale(root, UnlockScale, UnlockHalfTime));
    s->AppendCallback([self] {
        JourneyNodeView* node = self.GetLive();
        if (!node) return;
        if (engine::ParticleSystem* fx = node->_page ? node->_page->UnlockFx() : nullptr) {
            fx->GetNode()->SetActive(true);
            // The unlock effect is placed at the node's position rather than moved under it, so it
            // isn't scaled along with the root.
            fx->GetNode()->SetPosition(node->GetNode()->Position());
            fx->Play();
        }
        Show(node->lockIcon, false);
        if (node->bgEnable) {
            node->bgEnable->GetNode()->SetActive(true);
            // Starts fully transparent, so the fade to 1 that follows has something to show.
            node->bgEnable->color = {1, 1, 1, 0};
        }
        Show(node->bgDisable, false);
    });
    s->AppendCallback([self] {
        JourneyNodeView* node = self.GetLive();
        if (!node || !node->_page) return;
        engine::Node* idle = node->_page->IdleFX();
        Show(idle, true);
        Show(node->IdleFxRoot, true);
        SetObjParent(idle, node->IdleFxRoot);
    });
    if (root) s->Append(engine::Tweens::Scale(root, 1.0f, UnlockHalfTime));
    if (bgEnable) {
        // With a root, the fade joins the shrink just appended and both last UnlockHalfTime.
        // Without one there is no shrink to join, so it takes its own place in the sequence.
        auto fade = engine::UiTweens::Fade(bgEnable, 1, UnlockHalfTime);
        if (root)
            s->Join(fade);
        else
            s->Append(fade);
    }
    s->AppendCallback([self] {
        JourneyNodeView* node = self.GetLive();
        if (!node) return;
        PlayGameSound(AudioIndex::JourneyPuppyMove);
        node->ShowPuppyAppearAnimation();
    });
    // The callback itself takes no time, so this interval keeps whatever the caller appends next
    // from starting before the puppy has had its time to appear.
    s->AppendInterval(PuppyAppearTime);
}

// Templates without a coin point launch the rewards from the node itself.
engine::Vec3 JourneyNodeView::CoinFlyPoint() const {
    return coinFlyPos ? coinFlyPos->Position() : GetNode()->Position();
}

void JourneyNodeView::OnClick() {
    if (!_onClick) return;
    // Read at the click rather than stored, since scrolling the map moves the node.
    const engine::Vec3 at = GetNode()->Position();
    _onClick(_id, at);
}

}  // namespace game
