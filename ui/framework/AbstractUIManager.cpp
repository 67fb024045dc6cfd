/*
 * Opens, orders, closes and removes UI pages on sorted layer canvases. OpenPage looks up the
 * registered record, gets or creates the page, gives it a place in its layer and the back stack,
 * then calls its open hook. ClosePage takes it off the back stack and leaves the layer place and
 * any removal to OnCloseComplete, once the page has finished closing. Queued requests pass through
 * TryOpenQueueNode one page at a time, and the next follows when that page has closed.
 * InitInternal has to come first, as it sets the root, event system and settings the rest reads.
 */
#include "ui/framework/AbstractUIManager.h"

#include <algorithm>

#include "core/D.h"
#include "core/ReferencePool.h"
#include "engine/loop/Player.h"
#include "engine/object/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/UIDefine.h"

namespace game {

void AbstractUIManager::D_GettingFail(const BaseUIType& type) {
    D::Error("[UIManager] Info is null, getting fail, {0}", type);
}

// ---- set-up and release ----

void AbstractUIManager::InitInternal(::engine::Canvas* canvas) {
    UICanvas = canvas;
    UIScaler = canvas ? canvas->GetNode()->GetComponent<engine::CanvasScaler>() : nullptr;
    Root = canvas ? canvas->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
    EventSystem = engine::EventSystem::CurrentOf(GetPlayer());
    if (!EventSystem && GetScene()) {
        // Switched off by a lock of a manager released before this one (a reload): still the scene's.
        std::vector<engine::EventSystem*> found;
        for (size_t i = 0; i < GetScene()->RootCount() && found.empty(); ++i)
            GetScene()->Root(i)->GetComponentsInChildren(found, true);
        if (!found.empty()) EventSystem = found.front();
    }
    // A lock may have left it disabled, and the back key depends on it as well.
    if (EventSystem) EventSystem->SetEnabled(true);
    Settings = UISettings::Load();
}

void AbstractUIManager::ReleaseInternal() {
    // The back stack is emptied first, so the closes in RemoveAll find nothing to pop and reveal
    // no page. Pages go before the layer nodes that hold them, so their close and remove hooks
    // still have their nodes.
    ClearBack();
    RemoveAll();
    ClearTransform();
    _pages.clear();
    _pageList.clear();
    for (auto& [key, layer] : _uiLayers)
        if (engine::Node* node = layer.Get()) node->Destroy();
    _uiLayers.clear();
}

void AbstractUIManager::OnDestroy() {
    // Queued requests go back to the pool even when the manager goes without a release.
    InfoQueueClear();
}

// Queued requests and close callbacks keep pointers to the stored record, so it must stay in place
// while either is pending.
void AbstractUIManager::AddInfo(UIInfo info) {
    const int key = info.UIType->Key;
    if (_infos.count(key)) return;  // a second record for an id keeps the first
    _infos.emplace(key, std::move(info));
}

const UIInfo* AbstractUIManager::FindInfo(const BaseUIType& type) const {
    auto it = _infos.find(type.Key);
    // Keys are compared as numbers, but the record must be of this very value.
    return it != _infos.end() && it->second.UIType == &type ? &it->second : nullptr;
}

// Disabling the event system also silences the back key, since BackUpdate and OnBack both check
// it.
void AbstractUIManager::SetInputActive(bool flag) {
    if (EventSystem) EventSystem->SetEnabled(flag);
}

// ---- layers ----

bool AbstractUIManager::HasLayer(const BaseUILayer& layer) const {
    auto it = _uiLayers.find(layer.Key);
    return it != _uiLayers.end() && it->second.GetLive();
}

engine::Node* AbstractUIManager::AddLayer(const BaseUILayer& layer) {
    // A layer whose node was destroyed is built again under the same key.
    if (auto it = _uiLayers.find(layer.Key); it != _uiLayers.end())
        if (engine::Node* node = it->second.GetLive()) return node;
    engine::Node* parent = Root ? Root->GetNode() : nullptr;
    engine::Node* node = parent ? parent->CreateChild(layer.Value) : GetScene()->CreateNode(layer.Value);
    UIDefine::NormalizeTransform(node->AddComponent<engine::RectTransform>());
    _uiLayers[layer.Key] = node;
    auto* canvas = node->AddComponent<engine::Canvas>();
    // Without the override a nested canvas sorts with its parent, and the layer's own order has no
    // effect. The layer key doubles as that order.
    canvas->overrideSorting = true;
    canvas->sortingLayerName = Settings.SortingLayerName;
    canvas->sortingOrder = layer.Key;
    return node;
}

void AbstractUIManager::Renumber(const BaseUILayer& layer) {
    auto& list = _pagesInOrder[layer.Key];
    // Pages destroyed behind the manager's back drop out.
    std::erase_if(list, [](const engine::Handle<BasePage>& h) { return !h.GetLive(); });
    // With a layer key of 100 and a range of 10, three pages get 100, 110 and 120: the last opened
    // lies on top, and each has 10 orders for its own content.
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->SetOrder(layer.Key + static_cast<int>(i) * Settings.PageOrderRange);
}

void AbstractUIManager::AddPageInOrder(const BaseUILayer& layer, BasePage* page) {
    _pagesInOrder[layer.Key].push_back(page);
    Renumber(layer);
}

void AbstractUIManager::RemovePageInOrder(const BaseUILayer& layer, BasePage* page) {
    // OnCloseComplete and RemovePage can both call this for the same page; the second call finds
    // nothing and leaves the numbering alone.
    auto it = _pagesInOrder.find(layer.Key);
    if (it == _pagesInOrder.end()) return;
    auto& list = it->second;
    auto at = std::find_if(list.begin(), list.end(), [page](const auto& h) { return h.Get() == page; });
    if (at == list.end()) return;
    list.erase(at);
    Renumber(layer);
}

void AbstractUIManager::ClearLayer() {
    for (auto& [key, list] : _pagesInOrder) list.clear();
}

std::vector<BasePage*> AbstractUIManager::PagesInOrder(const BaseUILayer& layer) const {
    std::vector<BasePage*> out;
    if (auto it = _pagesInOrder.find(layer.Key); it != _pagesInOrder.end())
        for (const auto& h : it->second)
            if (BasePage* p = h.GetLive()) out.push_back(p);
    return out;
}

// ---- pages ----

std::vector<BasePage*> AbstractUIManager::CreatedPages() const {
    std::vector<BasePage*> out;
    for (const auto& h : _pageList)
        if (BasePage* p = h.GetLive()) out.push_back(p);
    return out;
}

// With isNegative set this is a pure lookup and may return null; otherwise a missing or destroyed
// page is created.
BasePage* AbstractUIManager::GetPage(const UIInfo& info, bool isNegative) {
    if (auto it = _pages.find(info.UIType->Key); it != _pages.end())
        if (BasePage* page = it->second.GetLive()) return page;
    if (isNegative) return nullptr;
    return CreatePage(info);
}

BasePage* AbstractUIManager::CreatePage(const UIInfo& info) {
    engine::Node* layer = AddLayer(*info.Layer);
    engine::Node* root = Load(GetAssetPath(info.BaseUI), layer);
    if (!root) return nullptr;  // the loader said why
    if (!Settings.IsStaticMode) {
        // Dynamic mode: the binding is added here and binds its nodes now.
        BaseUI* binding = root->GetComponent<BaseUI>();
        if (!binding) binding = dynamic_cast<BaseUI*>(root->AddComponent(info.BaseUI));
        if (binding) binding->Create();
    }
    // In dynamic mode the binding has been created on the root by now, so the page made from that
    // root can use it.
    BasePage* page = info.MakePage(root);
    page->OnCreate(this, *info.UIType);
    _pages[info.UIType->Key] = page;
    _pageList.emplace_back(page);
    return page;
}

bool AbstractUIManager::IsOpen(const BaseUIType& type) const {
    auto it = _pages.find(type.Key);
    BasePage* page = it == _pages.end() ? nullptr : it->second.GetLive();
    return page && page->BaseUIType == &type && page->IsOpening;
}

void AbstractUIManager::OpenPage(const BaseUIType& type, std::shared_ptr<PageArg> arg) {
    OpenPage(type, BaseUIPolicy::Default, std::move(arg));
}

void AbstractUIManager::OpenPage(const BaseUIType& type, const BaseUIPolicy& policy, std::shared_ptr<PageArg> arg) {
    const UIInfo* info = FindInfo(type);
    if (!info) {
        D::Error("[UIManager] Info is null, opening fail, {0}", type);
        return;
    }
    // Policies are told apart by address, so callers must pass the shared constants, not copies.
    if (&policy == &BaseUIPolicy::Queue) {
        InfoQueueEnqueue(*info, std::move(arg));
        TryOpenQueueNode();
        return;
    }
    if (&policy == &BaseUIPolicy::None) {
        D::Error("[UIManager] UI policy is none, opening fail, {0}", type);
        return;
    }
    BasePage* page = GetPage(*info, false);
    if (!page) return;
    if (page->IsOpening) {
        D::Error("[UIManager] Page is opening, {0}", type);
        return;
    }
    if (&policy == &BaseUIPolicy::Default) {
        // The page gets its sorting order, and the former top is covered, before its own open hook
        // runs.
        AddPageInOrder(*info->Layer, page);
        PageStackPush(page);
        page->OnOpen(std::move(arg));
    }
}

void AbstractUIManager::ClosePage(const BaseUIType& type, bool isRemove, bool closeAnim) {
    const UIInfo* info = FindInfo(type);
    if (!info) {
        D::Error("[UIManager] Info is null, closing fail, {0}", type);
        return;
    }
    BasePage* page = GetPage(*info, true);
    if (!page || !page->IsOpening) return;
    // A second close while hiding: the page left the back stack with the first.
    if (!page->IsClosing()) PageStackPop(page);
    engine::Handle<BasePage> handle(page);
    engine::Handle<AbstractUIManager> self(this);
    // Closing can finish after an animation, when the page or the manager may be gone, so the
    // callback holds handles to both. The pop above comes first, so the page beneath is revealed
    // without waiting for the animation.
    page->OnClose(
        [self, info, handle, isRemove] {
            if (AbstractUIManager* manager = self.Get()) manager->OnCloseComplete(*info, handle, isRemove);
        },
        closeAnim);
}

void AbstractUIManager::OnCloseComplete(const UIInfo& info, const engine::Handle<BasePage>& handle, bool isRemove) {
    BasePage* page = handle.Get();
    // The page may be gone already; the queue below is freed either way, or later requests would
    // go on waiting.
    if (page) {
        RemovePageInOrder(*info.Layer, page);
        if (isRemove || page->IsRemove) RemovePage(*info.UIType);
    }
    if (_queuePageType == info.UIType) {
        _queuePageType = &BaseUIType::None();
        TryOpenQueueNode();
    }
}

void AbstractUIManager::RemovePage(const BaseUIType& type) {
    const UIInfo* info = FindInfo(type);
    if (!info) {
        D::Error("[UIManager] Info is null, removing fail, {0} ", type);
        return;
    }
    BasePage* page = GetPage(*info, true);
    if (!page) return;
    if (page->IsOpening) {
        D::Error("[UIManager] Page is opening, removing fail, {0} ", type);
        return;
    }
    // A queued request will need this page again, so it is kept.
    if (InfoQueueContains(*info)) return;
    // The page leaves the map, the list, the back stack and the layer order before OnRemove, so
    // manager calls made from that hook no longer find it.
    _pages.erase(type.Key);
    std::erase_if(_pageList, [page](const auto& h) { return h.Get() == page; });
    // A page left in the back stack by an out-of-order close must not be reached once it is gone.
    _pageStack.Remove(page);
    if (_lastGamePage == page) _lastGamePage = nullptr;
    RemovePageInOrder(*info->Layer, page);
    page->OnRemove();
    page->ReleaseHeldInput();
    CustomDestroy(page, *info);
}

void AbstractUIManager::RemoveAll() {
    // The queue goes first: a close below could otherwise open the next queued page, and
    // RemovePage would keep a page whose request still waits.
    InfoQueueClear();
    // Keys are collected up front because removal edits _pageList, and looked up again in the loop
    // because closing one page may remove another.
    std::vector<int> keys;
    for (const auto& h : _pageList)
        if (BasePage* p = h.GetLive()) keys.push_back(p->BaseUIType->Key);
    for (int key : keys) {
        auto it = _pages.find(key);
        if (it == _pages.end()) continue;
        BasePage* page = it->second.GetLive();
        if (!page) continue;
        const BaseUIType& type = *page->BaseUIType;
        if (page->IsOpening)
            ClosePage(type, true, false);
        else
            RemovePage(type);
    }
    ClearLayer();
}

void AbstractUIManager::CloseAll() {
    InfoQueueClear();
    for (auto& [key, list] : _pagesInOrder) {
        // A copy is walked, since a page's close code may change the layer's list.
        auto pages = list;
        for (const auto& h : pages)
            if (BasePage* page = h.GetLive()) page->OnClose(nullptr, true);
    }
    ClearLayer();
}

void AbstractUIManager::SetLayerEnableExcept(bool isEnable, const std::vector<const BaseUILayer*>* except) {
    for (auto& [key, list] : _pagesInOrder) {
        // A null list exempts nothing, and null entries are ignored; layers match by key.
        if (except &&
            std::any_of(except->begin(), except->end(), [k = key](const BaseUILayer* l) { return l && l->Key == k; }))
            continue;
        for (const auto& h : list)
            if (BasePage* page = h.GetLive()) page->SetVisible(isEnable);
    }
}

// ---- the queue ----

void AbstractUIManager::InfoQueueEnqueue(const UIInfo& info, std::shared_ptr<PageArg> arg) {
    auto* request = ReferencePool::Allocate<QueueInfo>(QueueCapacity);
    request->UIInfo = &info;
    request->Args = std::move(arg);
    // After the last request of equal or higher priority: first in, first out among equals.
    auto at = _infoQueues.end();
    // With priorities 5, 3, 3, 1 and a new 3, the search passes the 1, stops at the second 3 and
    // inserts between them.
    while (at != _infoQueues.begin()) {
        auto prev = std::prev(at);
        if ((*prev)->UIInfo->QueuePriority >= info.QueuePriority) break;
        at = prev;
    }
    _infoQueues.insert(at, request);
}

// The caller takes over the request and has to return it to ReferencePool.
QueueInfo* AbstractUIManager::InfoQueueDequeue() {
    if (_infoQueues.empty()) {
        D::Error("[UIManager] Dequeue error");
        return nullptr;
    }
    QueueInfo* head = _infoQueues.front();
    _infoQueues.pop_front();
    return head;
}

bool AbstractUIManager::InfoQueueContains(const UIInfo& info) const {
    return std::any_of(_infoQueues.begin(), _infoQueues.end(), [&](const QueueInfo* q) { return q->UIInfo == &info; });
}

void AbstractUIManager::InfoQueueClear() {
    for (QueueInfo* q : _infoQueues) ReferencePool::Recycle(q);
    _infoQueues.clear();
}

void AbstractUIManager::TryOpenQueueNode() {
    // The None type marks a free slot. This is a loop because a request whose page cannot be made
    // frees the slot again, and the next one is tried in the same call.
    while (!_infoQueues.empty() && _queuePageType == &BaseUIType::None()) {
        QueueInfo* request = InfoQueueDequeue();
        if (!request) return;
        const UIInfo* info = request->UIInfo;
        // The arguments are moved out before recycling, after which the pooled object may be
        // reused. The slot is marked busy before OpenPage, so a queue request made while the page
        // opens waits its turn.
        std::shared_ptr<PageArg> args = std::move(request->Args);
        ReferencePool::Recycle(request);
        _queuePageType = info->UIType;
        OpenPage(*info->UIType, BaseUIPolicy::Default, std::move(args));
        // A page that could not be made holds nothing: free the queue for the next request.
        if (_queuePageType == info->UIType && !GetPage(*info, true)) _queuePageType = &BaseUIType::None();
    }
}

// ---- the back key ----

void AbstractUIManager::Update() {
    // From the last created page to the first; by index, since a page may open or remove another.
    for (size_t i = _pageList.size(); i-- > 0;) {
        if (i >= _pageList.size()) continue;
        BasePage* page = _pageList[i].GetLive();
        if (page && page->IsOpening) page->OnUpdate();
    }
    BackUpdate();
}

void AbstractUIManager::BackUpdate() {
    engine::Player* player = GetPlayer();
    if (player && player->Input().BackPressedThisFrame() && EventSystem && EventSystem->IsActiveAndEnabled()) OnBack();
}

void AbstractUIManager::OnBack() {
    if (!EventSystem || !EventSystem->IsActiveAndEnabled() || !GlobalBackActive || !_pageStack.HasNode()) return;
    BasePage* top = _pageStack.Peek();
    // Once a page's OnBack returns true, further presses skip it until a push, a pop or a clear
    // resets the mark; after false it is asked again on the next press.
    if (top && top != _lastGamePage && top->OnBack()) _lastGamePage = top;
}

void AbstractUIManager::PageStackPush(BasePage* page) {
    // A page that cannot enter the stack neither covers the current top nor receives back presses.
    if (!page->CanEnterStack) return;
    if (_pageStack.HasNode())
        if (BasePage* top = _pageStack.Peek()) top->OnCover();
    _pageStack.Push(page);
    _lastGamePage = nullptr;
}

void AbstractUIManager::PageStackPop(BasePage* page) {
    if (!page->CanEnterStack || !_pageStack.HasNode()) return;
    BasePage* top = _pageStack.Peek();
    // With CheckPopStack on, a page that is not on top stays in the stack after the error, and
    // RemovePage takes it out if the page is removed.
    if (Settings.CheckPopStack && top->BaseUIType != page->BaseUIType) {
        D::Error("[AbstractUIManager]PageStackPop type error Top {0} Pop {1}", *top->BaseUIType, *page->BaseUIType);
        return;
    }
    _pageStack.Pop();
    if (_pageStack.HasNode())
        if (BasePage* revealed = _pageStack.Peek()) revealed->OnReveal();
    _lastGamePage = nullptr;
}

void AbstractUIManager::ClearBack() {
    GlobalBackActive = true;
    _pageStack.Clear();
    _lastGamePage = nullptr;
}

// ---- named nodes ----

void AbstractUIManager::AddTransform(const std::string& uiName, engine::Node* node) {
    // A name whose node was destroyed without being taken back is free again.
    if (auto it = _transforms.find(uiName); it != _transforms.end() && it->second.GetLive()) {
        D::Error("[UIManager] Duplicate registration transform, " + uiName);
        return;
    }
    _transforms[uiName] = node;
}

void AbstractUIManager::RemoveTransform(const std::string& uiName) {
    _transforms.erase(uiName);
}

engine::Node* AbstractUIManager::FindTransform(const std::string& uiName) const {
    auto it = _transforms.find(uiName);
    return it == _transforms.end() ? nullptr : it->second.GetLive();
}

// Logs an error for a missing name, where FindTransform stays silent; an empty name gives null
// without a message.
engine::Node* AbstractUIManager::QueryTransform(const std::string& uiName) {
    if (uiName.empty()) return nullptr;
    engine::Node* node = FindTransform(uiName);
    if (!node) D::Error("[UIManager] The transform is not exist, " + uiName);
    return node;
}

void AbstractUIManager::ClearTransform() {
    _transforms.clear();
}

}  // namespace game
