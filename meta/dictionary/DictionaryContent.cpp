/*
 * Drives a pager over the player's found words and keeps the page number, the arrows and the
 * header message in step with it. Init comes first, since it builds the pager and the page cache;
 * Prepare then names the word source, and UpdateDictionaryContent copies its words and starts the
 * pager. From there the pager calls back: OnCreateItem borrows a page, OnUpdateItem fills it,
 * OnDeleteItem returns it. These callbacks index the copy in _finishWords, whose size is the count
 * given to the pager, so the two must change together. ResetDictionaryContent goes back to the
 * loading state.
 */
#include "meta/dictionary/DictionaryContent.h"

#include <algorithm>

#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "core/data/GameDictionaryDataMgr.h"
#include "engine/base/Log.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/dictionary/DictionaryItem.h"
#include "meta/dictionary/DictionaryLoopView.h"
#include "play/model/PlayDataMgr.h"
#include "ui/shell/GameViewFactory.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DictionaryContent);

namespace {
// Accepts a null component, so parts missing from the layout need no check at the call. It
// compares the node's own flag, not its state in the hierarchy, and skips the call when nothing
// would change.
void SetActive(engine::Component* c, bool active) {
    if (c && c->GetNode()->ActiveSelf() != active) c->GetNode()->SetActive(active);
}
}  // namespace

// A child that is not found leaves its pointer null, which the later methods test for. Without
// both LoopView and LoopView/Pages there is neither pager nor page cache, and
// UpdateDictionaryContent then stops early.
void DictionaryContent::Init() {
    engine::Node* node = GetNode();
    if (engine::Node* n = node->Find("ButtonLeft")) buttonLeft = n->GetComponent<UIButton>();
    if (engine::Node* n = node->Find("ButtonRight")) buttonRight = n->GetComponent<UIButton>();
    if (engine::Node* n = node->Find("PageNo")) textPageNo = n->GetComponent<engine::Text>();
    if (engine::Node* n = node->Find("Loading")) imageLoading = n->GetComponent<engine::Image>();
    engine::Node* viewNode = node->Find("LoopView");
    engine::Node* pages = node->Find("LoopView/Pages");
    if (viewNode && pages) {
        loopView = viewNode->GetOrAddComponent<DictionaryLoopView>();
        auto* view = viewNode->GetComponent<engine::RectTransform>();
        auto* content = pages->GetComponent<engine::RectTransform>();
        // Swipes land on the pager through a clear graphic over its whole area.
        if (!viewNode->GetComponent<engine::Image>()) viewNode->AddComponent<engine::Image>()->color = {1, 1, 1, 0};
        // Pages run left to right from the content's left edge.
        if (content) {
            content->SetAnchors({0, 0}, {0, 1});
            content->SetPivot({0, 0.5f});
            content->SetAnchoredPosition({0, 0});
        }
        loopView->Viewport = view;
        loopView->Content = content;
        // Only a first size: UpdateDictionaryContent measures the viewport again before it starts
        // the pager.
        if (view) loopView->ItemSize = {view->rect().width, view->rect().height};
        loopView->ItemSpace = 0;
        loopView->ItemOffset = 0;
        _itemCache =
            std::make_unique<ItemCache<DictionaryItem>>(GameViewFactory::CreateDictionaryItem(), pages, ItemNum);
    }
    _items.reserve(ItemNum);
    ButtonExtension::AddListener(buttonLeft, [this] { OnClickLeft(); });
    ButtonExtension::AddListener(buttonRight, [this] { OnClickRight(); });
}

// The pointer is kept, not owned, so the play data must stay alive while this content can still be
// updated. Null is accepted and gives an empty word list.
void DictionaryContent::Prepare(PlayDataMgr* playDateMgr) {
    _playDateMgr = playDateMgr;
    _curIndex = -1;
}

// Hides the live pages but leaves them in _items; they go back to the cache only through
// OnDeleteItem.
void DictionaryContent::Clear() {
    for (DictionaryItem* item : _items) item->GetNode()->SetActive(false);
}

// Pairs with the CreateDictionaryItem call in Init.
void DictionaryContent::OnDestroy() {
    GameViewFactory::UnloadDictionaryItem();
}

// The arrows stay hidden until UpdateCurIndex decides about them, and the loading image stays up
// until UpdateDictionaryContent has words to show.
void DictionaryContent::ResetDictionaryContent() {
    SetActive(buttonLeft, false);
    SetActive(buttonRight, false);
    if (textPageNo) textPageNo->SetText("");
    if (loopView) loopView->DeInitialize();
    SetActive(imageLoading, true);
}

// The image's own active flag is the loading state; a layout without the image never counts as
// loading.
bool DictionaryContent::IsLoading() const {
    return imageLoading && imageLoading->GetNode()->ActiveSelf();
}

// Picks the starting page and restarts the pager. With no words or no pager it returns before
// touching the loading image or the page number.
void DictionaryContent::UpdateDictionaryContent() {
    _finishWords = _playDateMgr ? _playDateMgr->GetFinishWord() : std::vector<std::string>{};
    if (_finishWords.empty() || !loopView) return;
    auto* data = DataMgr::Inst ? DataMgr::Inst->GameDictionaryDataMgr.get() : nullptr;
    const std::string curWord = data ? data->CurWord : std::string();
    const int count = static_cast<int>(_finishWords.size());
    // The last found word is the default. With five words and no current word the pager opens at
    // index 4, "5/5"; a current word at index 2 gives "3/5", and one that is not in the list gives
    // "1/5".
    int index = count - 1;
    if (!curWord.empty()) {
        auto it = std::find(_finishWords.begin(), _finishWords.end(), curWord);
        if (it == _finishWords.end()) {
            // Not a found word (an extra word's chip can name one): the pager starts at the first.
            engine::Log::Warning("DictionaryContent UpdateDictionaryContent 数据异常... " +
                                 engine::Log::Escape(curWord));
            index = 0;
        } else {
            index = static_cast<int>(it - _finishWords.begin());
        }
    }
    SetActive(imageLoading, false);
    if (textPageNo) textPageNo->SetText(std::to_string(index + 1) + "/" + std::to_string(count));
    _curIndex = -1;
    // A page is the pager's own size, as laid out now.
    if (loopView->Viewport) loopView->ItemSize = {loopView->Viewport->rect().width, loopView->Viewport->rect().height};
    // The callbacks capture this and use the word list copied above, so the list has to be filled
    // before this call. The start page is set separately, once the pager knows its count.
    loopView->Initialize(
        count, 0, [this](int i) { return OnCreateItem(i); }, [this](const LoopViewItem& it) { OnDeleteItem(it); },
        [this](int i, const LoopViewItem& it) { OnUpdateItem(i, it); },
        [this](int i, bool notify) { OnItemIndexChange(i, notify); }, [this](int i) { UpdateCurIndex(i); }, ItemNum, 0);
    loopView->SetCurIndex(index);
    // The index is in range here, because the list is not empty and each branch above picks an
    // existing entry.
    Messager::Dispatch<std::string>(MessageCmd::RefreshDicTop, _finishWords[static_cast<size_t>(index)]);
}

// Gives an empty item when the index is past the last word or the cache has no page to lend. The
// page pointer travels inside the item, and the other callbacks get it back through ParamAs.
LoopViewItem DictionaryContent::OnCreateItem(int index) {
    if (index >= static_cast<int>(_finishWords.size()) || !_itemCache) return LoopViewItem();
    DictionaryItem* item = _itemCache->Pop();
    if (!item) return LoopViewItem();
    _items.push_back(item);
    return LoopViewItem(item->GetNode(), item);
}

void DictionaryContent::OnDeleteItem(const LoopViewItem& item) {
    auto* page = item.ParamAs<DictionaryItem*>();
    if (!page) return;
    // The definition lines go back to the page's own cache first, so a page waiting for reuse
    // holds none. Leaving _items keeps ItemShowing from finding it.
    page->ClearExplanation();
    std::erase(_items, page);
    if (_itemCache) _itemCache->Push(page);
}

void DictionaryContent::OnUpdateItem(int index, const LoopViewItem& item) {
    auto* page = item.ParamAs<DictionaryItem*>();
    if (!page || index < 0 || index >= static_cast<int>(_finishWords.size())) return;
    // Every live page shows its own word (the window holds three at once), and is named after it so that
    // scripts can reach its buttons.
    const std::string& word = _finishWords[static_cast<size_t>(index)];
    page->UpdateItemInfo(word);
    page->GetNode()->SetName("Page_" + word);
    _curIndex = index;
}

// The header message goes out whatever the notify flag says; only an index outside the word list
// is dropped.
void DictionaryContent::OnItemIndexChange(int index, bool /*isNotify*/) {
    if (index < 0 || index >= static_cast<int>(_finishWords.size())) return;
    Messager::Dispatch<std::string>(MessageCmd::RefreshDicTop, _finishWords[static_cast<size_t>(index)]);
}

// The index counts from 0 and the label from 1. With three words, index 0 shows "1/3" without the
// left arrow and index 2 shows "3/3" without the right one; a single word hides both.
void DictionaryContent::UpdateCurIndex(int index) {
    const int count = static_cast<int>(_finishWords.size());
    if (textPageNo) textPageNo->SetText(std::to_string(index + 1) + "/" + std::to_string(count));
    SetActive(buttonLeft, index > 0);
    SetActive(buttonRight, index + 1 != count);
}

// Steps from the index the pager gives, not from one kept here. Nothing is clamped at this point;
// the hidden arrow at either end is what stops a step too far.
void DictionaryContent::OnClickLeft() {
    if (loopView) loopView->MoveToIndex(loopView->IndexOfMoveTo() - 1);
}

void DictionaryContent::OnClickRight() {
    if (loopView) loopView->MoveToIndex(loopView->IndexOfMoveTo() + 1);
}

// A page hidden by Clear, or under a hidden parent, is passed over even though it is still in
// _items.
DictionaryItem* DictionaryContent::ItemShowing(const std::string& word) const {
    for (DictionaryItem* item : _items)
        if (item->GetNode()->ActiveInHierarchy() && item->Word() == word) return item;
    return nullptr;
}

}  // namespace game
