#pragma once
// The game's page manager: binds to the scene's "Canvas", registers the game's 42 pages, loads page
// templates from the built-in resources or the bundles and releases them, and counts the global input
// locks: while any lock is held the UI event system is off, so no page or button takes input.
//
//   UIMgr::Inst->OpenPage(UIType::Settings);
//   UIMgr::Inst->OpenPage(UIType::RateUs, BaseUIPolicy::Queue, nullptr);   // one queued pop-up at a time
//   UIMgr::Inst->ClosePage(UIType::Settings);
//
// A page whose template is not in the game's data yet is built as a plain page of its layer (root canvas,
// "Content" with the page clips, "Raycast" blocker), so the page flow works before its view exists.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "ui/framework/AbstractUIManager.h"
#include "ui/framework/UILayer.h"
#include "ui/framework/UIType.h"

namespace engine {
class Camera;
}

namespace game {

class MainPlayPage;
class JourneyPlayPage;
class TopPage;
class BackgroundPage;
class LoadingVideoArg;

class UIMgr : public AbstractUIManager {
    ENGINE_COMPONENT(UIMgr)
public:
    static constexpr const char* UICanvasRoot = "Canvas";
    static inline UIMgr* Inst = nullptr;

    // Adds the manager to the game-manager object, binds it and registers the pages.
    static UIMgr* Create(engine::Node* go);
    void Init();
    void LoadInfo();
    // Every page removed, the layers destroyed, then the component.
    void Release();
    void GenerateBackgroundScale();
    // The uniform scale that makes full-screen art cover the screen.
    engine::Vec3 BackgroundScale() const { return _backgroundScale; }
    ::engine::Camera* MainCamera() const;
    // The binding generator's table: component kind -> field suffix.
    static const std::vector<std::pair<std::string, std::string>>& GenSupports();

    using AbstractUIManager::OpenPage;
    using AbstractUIManager::RemovePage;
    void SetInputActive(bool flag) override;
    std::string GetAssetPath(const std::string& assetName) override;
    void OpenPage(const BaseUIType& type, std::shared_ptr<PageArg> arg = nullptr) override;
    engine::Node* Load(const std::string& path, engine::Node* parent) override;
    void CustomDestroy(BasePage* page, const UIInfo& info) override;

    MainPlayPage* GetMainPlayPage();
    JourneyPlayPage* GetJourneyPlayPage();
    // Only when already created.
    TopPage* GetTopPage();
    BackgroundPage* GetBackgroundPage();
    // The layer's node, made on first use; effects are parented to it.
    engine::Node* GetLayerTransform(const BaseUILayer& layer);

    void DelayOpenPage(const BaseUIType& type, float delay, std::function<void()> callback = nullptr);
    // After `time` seconds SetInputActive(flag), then the callback. Dies with the manager.
    void DelaySetInputActive(bool flag, float time, std::function<void()> callback = nullptr);
    void ShowReward(std::shared_ptr<LoadingVideoArg> arg);
    void ShowLoadingVideo(std::shared_ptr<LoadingVideoArg> arg, float delay);
    // Removes the pages dropped when game assets are freed (refused while open or queued).
    void RemoveUnUsePage();
    // Clears the queue, closes every open page at once with removal and removes every closed page whose
    // id is not in `keep`.
    void RemovePage(const std::vector<const BaseUIType*>& keep);
    // False when a request for the page is queued already.
    bool OpenPageQueueOnlyOne(const BaseUIType& type, std::shared_ptr<PageArg> arg);
    // The named node, or null, without logging.
    engine::Node* TryQueryTransform(const std::string& name) { return FindTransform(name); }

    int InputFlagCount() const { return _inputFlagCount; }
    // The UI event system is on.
    bool InputEnabled() const;

    void OnDestroy() override;

private:
    engine::Vec3 _backgroundScale{1, 1, 1};
    engine::Handle<engine::Camera> _mainCamera;
    std::vector<const BaseUIType*> _needRemovePages;
    int _inputFlagCount = 0;
};

}  // namespace game
