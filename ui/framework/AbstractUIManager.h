#pragma once
// The page manager: a component on the game-manager object that owns every page. It keeps the page
// registry, creates a page on first use from its template, places it on its layer with a sorting order,
// opens and closes it, shows queued pop-ups one at a time, keeps the back stack the back key works on,
// and keeps the named nodes that effects and guides fly to. The game's UIMgr supplies asset loading and
// release and the global input lock.
//
// Layers are canvases with override sorting at their layer key, under the root canvas; the pages of a layer
// draw at key + i x PageOrderRange in opening order, renumbered on every open and close.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Node.h"
#include "ui/framework/BackStack.h"
#include "ui/framework/BasePage.h"
#include "ui/framework/BaseUILayer.h"
#include "ui/framework/BaseUIPolicy.h"
#include "ui/framework/BaseUIType.h"
#include "ui/framework/PageArg.h"
#include "ui/framework/QueueInfo.h"
#include "ui/framework/UIInfo.h"
#include "ui/framework/UISettings.h"

namespace engine {
class Canvas;
class CanvasScaler;
class RectTransform;
class EventSystem;
}  // namespace engine

namespace game {

class AbstractUIManager : public engine::Component {
public:
    static constexpr int QueueCapacity = 10;

    ::engine::Canvas* UICanvas = nullptr;
    engine::CanvasScaler* UIScaler = nullptr;
    engine::RectTransform* Root = nullptr;
    ::engine::EventSystem* EventSystem = nullptr;
    UISettings Settings;
    bool GlobalBackActive = true;

    // --- the eight overridable operations ---
    // Switches the event system (all UI input) on or off.
    virtual void SetInputActive(bool flag);
    // The template path of a page from its binding class name.
    virtual std::string GetAssetPath(const std::string& assetName) = 0;
    // Opens with the Default policy.
    virtual void OpenPage(const BaseUIType& type, std::shared_ptr<PageArg> arg = nullptr);
    void Update() override;
    virtual void RemoveAll();
    // A page template instantiated under `parent`; null when it cannot be loaded.
    virtual engine::Node* Load(const std::string& path, engine::Node* parent) = 0;
    // Destroys a removed page's view and releases its template.
    virtual void CustomDestroy(BasePage* page, const UIInfo& info) = 0;
    virtual void SetGlobalBackActive(bool flag) { GlobalBackActive = flag; }

    // --- pages ---
    void OpenPage(const BaseUIType& type, const BaseUIPolicy& policy, std::shared_ptr<PageArg> arg);
    void ClosePage(const BaseUIType& type, bool isRemove = false, bool closeAnim = true);
    void RemovePage(const BaseUIType& type);
    // Created on first use unless `isNegative`; null when unregistered (logged) or of another class.
    template <class T>
    T* GetPage(const BaseUIType& type, bool isNegative = false) {
        const UIInfo* info = FindInfo(type);
        if (!info) {
            D_GettingFail(type);
            return nullptr;
        }
        return dynamic_cast<T*>(GetPage(*info, isNegative));
    }
    BasePage* GetPage(const BaseUIType& type, bool isNegative = false) { return GetPage<BasePage>(type, isNegative); }
    // The created page of a record; with `isNegative` none is created.
    BasePage* GetPage(const UIInfo& info, bool isNegative);
    void CloseAll();
    // Shows or hides the open pages of every layer not in `except` (all layers when null).
    void SetLayerEnableExcept(bool isEnable, const std::vector<const BaseUILayer*>* except);
    const UIInfo* FindInfo(const BaseUIType& type) const;
    bool IsOpen(const BaseUIType& type) const;

    // --- the queue ---
    void InfoQueueEnqueue(const UIInfo& info, std::shared_ptr<PageArg> arg);
    QueueInfo* InfoQueueDequeue();
    bool InfoQueueContains(const UIInfo& info) const;
    void InfoQueueClear();
    void TryOpenQueueNode();
    // The queued page that is open now; BaseUIType::None() when the queue is free.
    const BaseUIType& QueuePageType() const { return *_queuePageType; }
    size_t QueueCount() const { return _infoQueues.size(); }

    // --- the back key ---
    void BackUpdate();
    void OnBack();
    void PageStackPush(BasePage* page);
    void PageStackPop(BasePage* page);
    void ClearBack();
    BasePage* PageStackTop() const { return _pageStack.HasNode() ? _pageStack.Peek() : nullptr; }

    // --- named nodes ---
    void AddTransform(const std::string& uiName, engine::Node* node);
    void RemoveTransform(const std::string& uiName);
    engine::Node* QueryTransform(const std::string& uiName);
    void ClearTransform();

    // --- layers ---
    // The layer's node, made on first use.
    engine::Node* AddLayer(const BaseUILayer& layer);
    void AddPageInOrder(const BaseUILayer& layer, BasePage* page);
    void RemovePageInOrder(const BaseUILayer& layer, BasePage* page);
    void ClearLayer();
    // The open pages of a layer in opening order.
    std::vector<BasePage*> PagesInOrder(const BaseUILayer& layer) const;

    void OnDestroy() override;

protected:
    // Binds to the scene's root canvas, switches the event system on and reads the settings.
    void InitInternal(::engine::Canvas* canvas);
    void ReleaseInternal();
    void AddInfo(UIInfo info);
    // Named node without the missing-name log.
    engine::Node* FindTransform(const std::string& uiName) const;
    bool HasLayer(const BaseUILayer& layer) const;
    // The created pages in creation order.
    std::vector<BasePage*> CreatedPages() const;

private:
    static void D_GettingFail(const BaseUIType& type);
    BasePage* CreatePage(const UIInfo& info);
    void OnCloseComplete(const UIInfo& info, const engine::Handle<BasePage>& page, bool isRemove);
    void Renumber(const BaseUILayer& layer);

    std::unordered_map<int, UIInfo> _infos;
    std::map<int, engine::Handle<engine::Node>> _uiLayers;
    std::map<int, std::vector<engine::Handle<BasePage>>> _pagesInOrder;
    std::unordered_map<int, engine::Handle<BasePage>> _pages;
    std::vector<engine::Handle<BasePage>> _pageList;
    std::list<QueueInfo*> _infoQueues;
    const BaseUIType* _queuePageType = &BaseUIType::None();
    std::unordered_map<std::string, engine::Handle<engine::Node>> _transforms;
    BackStack<BasePage> _pageStack;
    BasePage* _lastGamePage = nullptr;
};

}  // namespace game
