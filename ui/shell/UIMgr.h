#pragma once
// The game's page manager: pages registered by id, opened on their layers, closed, ticked, and the one
// global input lock. A first form: pages without templates are plain nodes under the root canvas.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Node.h"
#include "ui/framework/BasePage.h"
#include "ui/framework/UIType.h"

namespace game {

class UIMgr : public engine::Component {
    ENGINE_COMPONENT(UIMgr)
public:
    static constexpr const char* UICanvasRoot = "Canvas";
    static inline UIMgr* Inst = nullptr;

    using PageFactory = std::function<BasePage*(engine::Node* root)>;
    // The game's pages; UIMgr::Create registers them.
    static void RegisterPage(const BaseUIType& type, const BaseUILayer& layer, PageFactory factory);
    template <class T>
    static void RegisterPage(const BaseUIType& type, const BaseUILayer& layer) {
        RegisterPage(type, layer, [](engine::Node* root) -> BasePage* { return root->AddComponent<T>(); });
    }

    static UIMgr* Create(engine::Node* go);
    void Init();
    void LoadInfo();
    void Release();

    void OpenPage(const BaseUIType& type, std::shared_ptr<PageArg> arg = nullptr);
    void ClosePage(const BaseUIType& type, bool isRemove = false, bool closeAnim = true);
    // The page of an id, created (hidden) on first use unless `isNegative`; null when unregistered.
    BasePage* GetPage(const BaseUIType& type, bool isNegative = false);
    template <class T>
    T* GetPage(const BaseUIType& type, bool isNegative = false) {
        return dynamic_cast<T*>(GetPage(type, isNegative));
    }
    bool IsOpen(const BaseUIType& type) const;

    // The global input-lock counter: every lock (false) pairs with one unlock (true).
    void SetInputActive(bool flag);
    int InputFlagCount() const { return _inputFlagCount; }
    bool InputEnabled() const { return _inputFlagCount <= 0; }
    void DelaySetInputActive(bool flag, float time, std::function<void()> callback = nullptr);

    // The node of a layer, made on first use.
    engine::Node* GetLayerTransform(const BaseUILayer& layer) { return LayerNode(layer); }
    // Named nodes other views find (the coin counter, the prop buttons); the first registration stays.
    void AddTransform(const std::string& name, engine::Node* node);
    void RemoveTransform(const std::string& name);
    engine::Node* QueryTransform(const std::string& name) const;

    void Update() override;
    void OnDestroy() override;

private:
    struct Info {
        const BaseUILayer* layer;
        PageFactory factory;
    };
    static std::map<const BaseUIType*, Info>& Registry();
    engine::Node* LayerNode(const BaseUILayer& layer);
    void ApplyInput();

    std::map<const BaseUIType*, engine::Handle<BasePage>> _pages;
    std::vector<const BaseUIType*> _createOrder;
    std::vector<const BaseUIType*> _backStack;
    std::map<const BaseUILayer*, engine::Handle<engine::Node>> _layers;
    std::map<std::string, engine::Handle<engine::Node>, std::less<>> _transforms;
    int _inputFlagCount = 0;
};

}  // namespace game
