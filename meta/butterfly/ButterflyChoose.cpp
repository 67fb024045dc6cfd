/*
 * Each grid cell is driven from two sides: SetInfo fills it for one butterfly and one scene, and
 * two Messager events refresh it while it is enabled. Both sides end in UpdateState, which turns
 * _isSelect and the scene's booth count into the mark, the button and the tap area. A tap only
 * passes the choice to ButterflyHandler and leaves the cell's own state alone; the event handlers
 * update that by asking ButterflyHandler again.
 */
#include "meta/butterfly/ButterflyChoose.h"

#include "core/Messager.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/ButterflyIcon.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyChoose);

namespace {
void ShowNode(engine::Node* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

UIButton* ChildButton(engine::Node* node, const char* name) {
    engine::Node* child = node ? node->FindChild(name) : nullptr;
    return child ? child->GetComponent<UIButton>() : nullptr;
}
}  // namespace

void ButterflyChoose::Awake() {
    engine::Node* node = GetNode();
    if (!UIButtonChoose) UIButtonChoose = ChildButton(node, "ChooseBtn");
    if (!uiButtonChoose2) uiButtonChoose2 = ChildButton(node, "ChooseArea");
    if (!ObjSelect) ObjSelect = node->FindChild("Select");
    // The images are kept in child order because SetInfo lights them by index. A child without an
    // Image is skipped and takes no index.
    if (ImageStar.empty())
        if (engine::Node* stars = node->FindChild("Stars"))
            for (size_t i = 0; i < stars->ChildCount(); ++i)
                if (auto* image = stars->Child(i)->GetComponent<engine::Image>()) ImageStar.push_back(image);
    if (!Icon)
        if (engine::Node* child = node->FindChild("Icon")) {
            Icon = child->GetOrAddComponent<ButterflyIcon>();
        }
    // References are looked up again only where they are null, but listeners would pile up, so
    // they are added once.
    if (_wired) return;
    _wired = true;
    // Wired directly: no click sound and no input lock.
    engine::Handle<ButterflyChoose> self(this);
    // The listener holds a handle rather than this, so a click that outlives the cell finds no
    // live component and does nothing.
    auto choose = [self] {
        if (ButterflyChoose* cell = self.GetLive()) cell->OnClickChoose();
    };
    if (UIButtonChoose) UIButtonChoose->onClick.AddListener(choose);
    if (uiButtonChoose2) uiButtonChoose2->onClick.AddListener(choose);
}

void ButterflyChoose::OnEnable() {
    Listen(true);
}

void ButterflyChoose::OnDisable() {
    Listen(false);
}

void ButterflyChoose::OnDestroy() {
    Listen(false);
}

// The flag pairs each Add with one Remove: OnDisable followed by OnDestroy removes the handlers
// only once.
void ButterflyChoose::Listen(bool on) {
    if (on == _listening) return;
    _listening = on;
    if (on) {
        Messager::Add(MessageCmd::OnCancelChooseButterFly, this, &ButterflyChoose::OnCancelChooseButterFly);
        Messager::Add(MessageCmd::OnChooseButterFly, this, &ButterflyChoose::OnChooseButterFly);
    } else {
        Messager::Remove(MessageCmd::OnCancelChooseButterFly, this, &ButterflyChoose::OnCancelChooseButterFly);
        Messager::Remove(MessageCmd::OnChooseButterFly, this, &ButterflyChoose::OnChooseButterFly);
    }
}

void ButterflyChoose::SetInfo(int butterflyIndex, ButterFlySpectacle spectacle) {
    _butterflyIndex = butterflyIndex;
    _spectacle = spectacle;
    _isSelect = ButterflyHandler::IsSceneShowFromButterFlyIndex(spectacle, butterflyIndex);
    ButterflyDataMgr* data = ButterflyHandler::Data();
    const int rating = data ? data->GetButterFlyStarRatings(butterflyIndex) : 0;
    const auto on = engine::Sprite::Load(StarOn), off = engine::Sprite::Load(StarOff);
    for (size_t k = 0; k < ImageStar.size(); ++k) {
        // With a rating of 2 and three images, k = 0 and 1 get the lit star and k = 2 the dark
        // one. If a sprite did not load, the image keeps the one it has.
        const auto& sprite = static_cast<int>(k) < rating ? on : off;
        if (sprite) ImageStar[k]->sprite = sprite;
        ImageStar[k]->SetVerticesDirty();
    }
    if (Icon) Icon->SetButterFlyIcon(butterflyIndex, true);
    UpdateState();
}

// A true IsBoothMaxCount is read here as room left in the scene, whatever the name suggests.
bool ButterflyChoose::CanChoose() const {
    return !_isSelect && ButterflyHandler::IsBoothMaxCount(_spectacle);
}

void ButterflyChoose::UpdateState() {
    ShowNode(ObjSelect, _isSelect);
    const bool canChoose = CanChoose();
    ShowNode(UIButtonChoose ? UIButtonChoose->GetNode() : nullptr, canChoose);
    if (uiButtonChoose2) uiButtonChoose2->SetInteractable(canChoose);
}

void ButterflyChoose::OnClickChoose() {
    // The whole cell is a touch area too: it only chooses while the button shows.
    if (!CanChoose()) return;
    ButterflyHandler::ChooseDisplayButterFly(_spectacle, _butterflyIndex);
}

void ButterflyChoose::OnCancelChooseButterFly(ButterFlySpectacle /*spectacle*/, int butterflyIndex) {
    // The selection is asked for again with the cell's own scene, not toggled, so an event about
    // another scene cannot mark this cell wrongly. UpdateState runs for other butterflies too,
    // since their coming and going changes whether a slot is free.
    if (butterflyIndex == _butterflyIndex)
        _isSelect = ButterflyHandler::IsSceneShowFromButterFlyIndex(_spectacle, _butterflyIndex);
    UpdateState();
}

void ButterflyChoose::OnChooseButterFly(ButterFlySpectacle /*spectacle*/, int /*slot*/, int butterflyIndex) {
    if (butterflyIndex == _butterflyIndex)
        _isSelect = ButterflyHandler::IsSceneShowFromButterFlyIndex(_spectacle, _butterflyIndex);
    UpdateState();
}

}  // namespace game
