#pragma once
// Pages under test: a player with the standard UI scene ("Main Camera", "Canvas", "EventSystem") run at a
// fixed 1/60 s, small test pages built in code (a root with its canvas, hit tester and dim backdrop;
// "Content" with a panel; the "Raycast" blocker) and a page manager that makes them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/D.h"
#include "core/Messager.h"
#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "ui/framework/AbstractUIManager.h"
#include "ui/framework/UIRaycast.h"
#include "ui/framework/UIType.h"
#include "ui/shell/GameUI.h"

namespace game::test {

// Builds the page view every test page uses. `backdrop` adds the root's dim image; `blocker` the
// "Raycast" child; `content` the "Content" child with a 600 x 400 panel.
inline engine::Node* BuildTestView(engine::Node* parent, const std::string& name, bool backdrop = true,
                                   bool blocker = true, bool content = true) {
    engine::Node* root = parent->CreateChild(name);
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    if (backdrop) root->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    if (content) {
        engine::Node* c = root->CreateChild("Content");
        c->AddComponent<engine::RectTransform>()->Stretch();
        c->AddComponent<engine::CanvasGroup>();
        engine::Node* panel = c->CreateChild("Panel");
        auto* rt = panel->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({600, 400});
        panel->AddComponent<engine::Image>()->color = {0.95f, 0.9f, 0.8f, 1};
    }
    if (blocker) {
        engine::Node* b = root->CreateChild("Raycast");
        b->AddComponent<engine::RectTransform>()->Stretch();
        b->AddComponent<UIRaycast>();
    }
    root->AddComponent<GameUI>()->Create();
    return root;
}

// A framework page that writes its steps to a log.
class TestPage : public BasePage {
    ENGINE_COMPONENT(TestPage)
public:
    static inline std::vector<std::string>* Log = nullptr;
    // Applied in Init.
    static inline bool EnterStack = true;
    static inline const BasePopupType* Kind = &BasePopupType::Scale;
    bool acceptBackWithoutClosing = false;

    void Note(const std::string& what) {
        if (Log) Log->push_back(BaseUIType->Value + ":" + what);
    }
    void Init() override {
        CanEnterStack = EnterStack;
        Popup = Disappear = Kind;
    }
    void Prepare(std::shared_ptr<PageArg> arg) override {
        BasePage::Prepare(std::move(arg));
        Note("prepare");
    }
    void AddEvent() override { Note("add"); }
    void RemoveEvent() override { Note("remove"); }
    void OnCover() override { Note("cover"); }
    void OnReveal() override { Note("reveal"); }
    void InAnimComplete() override { Note("shown"); }
    void OutAnimComplete() override { Note("hidden"); }
    void OnRemove() override { Note("removed"); }
    void CloseUI() override {
        if (Manager()) Manager()->ClosePage(*BaseUIType, false, true);
    }
    bool OnBack() override {
        if (acceptBackWithoutClosing && OnBackCheck()) {
            Note("back");
            return true;
        }
        return BasePage::OnBack();
    }
};

// A page manager over test pages; binding names listed in `failing` do not load.
class TestUIManager : public AbstractUIManager {
    ENGINE_COMPONENT(TestUIManager)
public:
    std::set<std::string> failing;
    std::set<std::string> withoutBlocker, withoutContent;
    int locks = 0;
    int destroyed = 0;

    void Setup(engine::Canvas* canvas) { InitInternal(canvas); }
    void Register(const BaseUIType& type, const BaseUILayer& layer, int queuePriority = 0) {
        AddInfo(UIInfo::Of<TestPage>(type, layer, type.Value + "UI", queuePriority));
    }
    void RegisterInfo(UIInfo info) { AddInfo(std::move(info)); }
    void Release() { ReleaseInternal(); }
    size_t LayerCount() const { return Root ? Root->GetNode()->ChildCount() : 0; }

    void SetInputActive(bool flag) override {
        locks += flag ? -1 : 1;
        AbstractUIManager::SetInputActive(locks <= 0);
    }
    std::string GetAssetPath(const std::string& assetName) override { return "Test/" + assetName; }
    engine::Node* Load(const std::string& path, engine::Node* parent) override {
        const std::string name = path.substr(5);
        if (failing.count(name)) {
            D::Error("[UIManager] Page template cannot be loaded, {0}", path);
            return nullptr;
        }
        return BuildTestView(parent, name, true, !withoutBlocker.count(name), !withoutContent.count(name));
    }
    void CustomDestroy(BasePage* page, const UIInfo& /*info*/) override {
        page->GetNode()->Destroy();
        ++destroyed;
    }
};

// The player and scene every page test runs in.
struct PageTestScene {
    engine::Player player;
    engine::Node* canvasNode = nullptr;
    engine::EventSystem* events = nullptr;

    PageTestScene() {
        Messager::Reset();
        canvasNode = engine::UISystem::Of(player).CreateStandardScene();
        events = player.GetScene().Find("EventSystem")->GetComponent<engine::EventSystem>();
    }
    ~PageTestScene() { Messager::Reset(); }

    void Frame() { player.RunFrame(1 / 60.0f); }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }
    // A touch pressed and released at a screen point (reference pixels, origin lower-left).
    void Tap(engine::Vec2 screen) {
        player.Input().PushPointer(engine::PointerPhase::Down, screen);
        Frame();
        player.Input().PushPointer(engine::PointerPhase::Up, screen);
        Frame();
    }
    void TapNode(const engine::Node* node) {
        auto p = engine::UISystem::Of(player).ScreenCentreOf(node);
        ASSERT_TRUE(p.has_value());
        Tap(*p);
    }
    void Back() {
        player.Input().PushKey(engine::Key::Back);
        Frame();
    }
};

// Errors logged while it lives (the game's error log is switched on for it).
struct ErrorLog {
    engine::LogCapture capture;
    bool wasDebug = D::IsDebug;
    ErrorLog() { D::IsDebug = true; }
    ~ErrorLog() { D::IsDebug = wasDebug; }
    std::vector<std::string> Errors() const { return capture.Errors(); }
    bool Contains(std::string_view text) const { return capture.Contains(text); }
};

}  // namespace game::test
