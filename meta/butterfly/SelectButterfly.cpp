/*
 * Fills the display slots and the butterfly grid for one scene and keeps the slots in step with
 * choices made in the cells. Init must run before Fill, since the grid takes its cells from the
 * cache Init creates. Fill reads the chosen and the hatched butterflies, then hands the loop view
 * callbacks that borrow cells and return them. _items lists the cells currently out of the cache,
 * and Clear uses it to bring them all back.
 */
#include "meta/butterfly/SelectButterfly.h"

#include <algorithm>

#include "core/Messager.h"
#include "core/bundles/AssetBundleMgr.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/Text.h"
#include "meta/butterfly/ButterflyBooth.h"
#include "meta/butterfly/ButterflyChoose.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "ui/framework/LoopViewItem.h"
#include "ui/widgets/UIVerticalArrangeLoopView.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SelectButterfly);

namespace {
void ShowNode(engine::Node* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}
}  // namespace

// Both are defined here, where ButterflyChoose is a complete type, because the header only
// declares it and the unique_ptr must be able to destroy its ItemCache.
SelectButterfly::SelectButterfly() = default;
SelectButterfly::~SelectButterfly() = default;

void SelectButterfly::Awake() {
    engine::Node* node = GetNode();
    // Slots set by the view are kept; otherwise child order under "Booths" becomes slot order.
    if (Booths.empty())
        if (engine::Node* booths = node->FindChild("Booths"))
            for (size_t i = 0; i < booths->ChildCount(); ++i)
                Booths.push_back(booths->Child(i)->GetOrAddComponent<ButterflyBooth>());
    if (!LoopView)
        if (engine::Node* child = node->FindChild("LoopView"))
            LoopView = child->GetComponent<UIVerticalArrangeLoopView>();
    if (!ObjEmpty) ObjEmpty = node->FindChild("Empty");
    if (!TextEmpty && ObjEmpty)
        if (engine::Node* child = ObjEmpty->FindChild("TextEmpty")) TextEmpty = child->GetComponent<engine::Text>();
}

void SelectButterfly::Init() {
    if (_isInit) return;
    _isInit = true;
    for (size_t k = 0; k < Booths.size(); ++k) Booths[k]->Init(static_cast<int>(k));
    // Cells are parented to the list's content, or to this node when there is no list.
    engine::Node* parent = LoopView && LoopView->Content ? LoopView->Content->GetNode() : GetNode();
    _itemCache = std::make_unique<ItemCache<ButterflyChoose>>(
        AssetBundleMgr::LoadBundle<engine::Template>(ChoosePrefab), parent, ItemNum);
    _itemCache->Preload();
    if (LoopView) LoopView->SetParameter(RowMaxNum, AdjacentSpace, 0);
}

// Nothing here remembers the subscription, so each call needs its matching RemoveEvent.
void SelectButterfly::AddEvent() {
    Messager::Add(MessageCmd::OnChooseButterFly, this, &SelectButterfly::OnChooseButterFly);
}

void SelectButterfly::RemoveEvent() {
    Messager::Remove(MessageCmd::OnChooseButterFly, this, &SelectButterfly::OnChooseButterFly);
}

void SelectButterfly::Fill(ButterFlySpectacle spectacle) {
    _spectacle = spectacle;
    const std::vector<int> selected = ButterflyHandler::GetSelectedButterFlyList(spectacle);
    for (size_t k = 0; k < Booths.size(); ++k) {
        Booths[k]->SetSpectacle(spectacle);
        // Slots beyond the chosen list are given -1, which is never a butterfly id. With two
        // chosen, the slot at index 2 gets -1.
        Booths[k]->ShowButterfly(k < selected.size() ? selected[k] : -1);
    }
    _sortedList = ButterflyHandler::SortHatchedButterFlyList();
    ShowNode(ObjEmpty, _sortedList.empty());
    if (!LoopView) return;
    // Cells of the former grid go back first, so the new one can reuse them. _sortedList is
    // already the new list here, and the callbacks below index into it.
    Clear();
    LoopView->Initialize(
        static_cast<int>(_sortedList.size()), 0, [this](int i) { return OnCreateItem(i); },
        [this](const LoopViewItem& it) { OnDeleteItem(it); },
        [this](int i, const LoopViewItem& it) { OnUpdateItem(i, it); }, nullptr);
}

void SelectButterfly::Clear() {
    // The list goes first because its delete callback takes the cells it returns out of _items;
    // the loop then pushes only the rest, and no cell enters the cache twice.
    if (LoopView) LoopView->DeInitialize();
    // Whatever the list did not hand back.
    for (ButterflyChoose* cell : _items)
        if (_itemCache) _itemCache->Push(cell);
    _items.clear();
}

LoopViewItem SelectButterfly::OnCreateItem(int index) {
    ButterflyChoose* cell = _itemCache ? _itemCache->Pop() : nullptr;
    // Without a cache or a free cell the list gets an empty item, which the other two callbacks
    // recognise by its null cell.
    if (!cell) return LoopViewItem();
    const bool inList = index >= 0 && index < static_cast<int>(_sortedList.size());
    cell->SetInfo(inList ? _sortedList[static_cast<size_t>(index)] : 0, _spectacle);
    _items.push_back(cell);
    return LoopViewItem(cell->GetNode(), cell);
}

void SelectButterfly::OnDeleteItem(const LoopViewItem& item) {
    auto* cell = item.ParamAs<ButterflyChoose*>();
    if (!cell) return;
    _items.erase(std::remove(_items.begin(), _items.end(), cell), _items.end());
    if (_itemCache) _itemCache->Push(cell);
}

void SelectButterfly::OnUpdateItem(int index, const LoopViewItem& item) {
    auto* cell = item.ParamAs<ButterflyChoose*>();
    if (!cell || index < 0 || index >= static_cast<int>(_sortedList.size())) return;
    cell->SetInfo(_sortedList[static_cast<size_t>(index)], _spectacle);
}

void SelectButterfly::OnChooseButterFly(ButterFlySpectacle spectacle, int slot, int butterflyIndex) {
    ButterflyDataMgr* data = ButterflyHandler::Data();
    const int m = data ? data->GetSceneShowMaxCount() : 0;
    // Choices for another scene are ignored, and m must be positive before it is used as a
    // divisor.
    if (spectacle != _spectacle || m <= 0 || slot < 0) return;
    // Slot numbers past the last slot wrap round: with m at 3, slot 4 changes the booth at index
    // 1. Only the picture changes here; the choice itself is not stored.
    const auto k = static_cast<size_t>(slot % m);
    if (k < Booths.size()) Booths[k]->ShowButterfly(butterflyIndex);
}

}  // namespace game
