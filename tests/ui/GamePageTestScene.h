#pragma once
// The game's page manager with a few test pages of its own (ids 901 and up) next to the 42 pages of the
// game: test pages are game pages over the small view of PageTestScene.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/bundles/AssetBundleMgr.h"
#include "core/bundles/ResMgr.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/object/Scene.h"
#include "tests/ui/PageTestScene.h"
#include "ui/shell/GamePage.h"
#include "ui/shell/UIMgr.h"

namespace game::test {

class TestUIType : public BaseUIType {
public:
    using BaseUIType::BaseUIType;
    static const TestUIType& DialogA() {
        static const TestUIType v{901, "TestDialogA"};
        return v;
    }
    static const TestUIType& DialogB() {
        static const TestUIType v{902, "TestDialogB"};
        return v;
    }
    static const TestUIType& Screen() {
        static const TestUIType v{903, "TestScreen"};
        return v;
    }
};

// A game page that records its steps; its kind and defaults can be set before it is made.
class TestGamePage : public GamePage {
    ENGINE_COMPONENT(TestGamePage)
public:
    static inline std::vector<std::string>* Log = nullptr;
    static inline const BasePopupType* Kind = &PopupType::Part;
    static inline std::optional<::game::TopInfo> Top;
    std::vector<int> sortingOrders;

    void Init() override {
        GamePage::Init();
        Popup = Kind;
        TopInfo = Top;
    }
    void InAnimComplete() override {
        GamePage::InAnimComplete();
        if (Log) Log->push_back(BaseUIType->Value + ":shown");
    }
    void SortingLayer(const std::string& /*layerName*/, int order) override { sortingOrders.push_back(order); }
};

class TestGameUIMgr : public UIMgr {
    ENGINE_COMPONENT(TestGameUIMgr)
public:
    std::set<std::string> withoutContent, withoutAnim, withoutGroup;

    static TestGameUIMgr* Make(engine::Scene& scene) {
        auto* mgr = scene.CreateNode("GameManager")->AddComponent<TestGameUIMgr>();
        Inst = mgr;
        mgr->Init();
        mgr->LoadInfo();
        mgr->AddInfo(UIInfo::Of<TestGamePage>(TestUIType::DialogA(), UILayer::Dialog, "TestDialogAUI"));
        mgr->AddInfo(UIInfo::Of<TestGamePage>(TestUIType::DialogB(), UILayer::Dialog, "TestDialogBUI"));
        mgr->AddInfo(UIInfo::Of<TestGamePage>(TestUIType::Screen(), UILayer::Play1, "TestScreenUI"));
        return mgr;
    }
    std::string GetAssetPath(const std::string& assetName) override {
        return assetName.rfind("Test", 0) == 0 ? "Test/" + assetName : UIMgr::GetAssetPath(assetName);
    }
    // The game's own pages stand in as the small test view while their template is not to be had (these tests
    // run without the bundles); off, they load as the game loads them.
    bool standIns = true;

    engine::Node* Load(const std::string& path, engine::Node* parent) override {
        if (path.rfind("Test/", 0) != 0)
            return standIns && !Loadable(path) ? StandIn(path, parent) : UIMgr::Load(path, parent);
        const std::string name = path.substr(5);
        // The screen-layer page is a full page, not a dialog: no dim backdrop of its own.
        engine::Node* root = BuildTestView(parent, name, name != "TestScreenUI", true, !withoutContent.count(name));
        if (engine::Node* content = root->FindChild("Content")) {
            if (withoutGroup.count(name)) content->GetComponent<engine::CanvasGroup>()->Destroy();
            if (!withoutAnim.count(name)) content->AddComponent<engine::ClipAnimation>();
        }
        root->GetComponent<GameUI>()->Create();
        return root;
    }
    void CustomDestroy(BasePage* page, const UIInfo& info) override {
        if (info.BaseUI.rfind("Test", 0) == 0 || _standIns.erase(page->GetNode()))
            page->GetNode()->Destroy();
        else
            UIMgr::CustomDestroy(page, info);
    }

private:
    bool Loadable(const std::string& path) const {
        if (path.rfind("UI", 0) != 0) return AssetBundleMgr::InCatalogue(path);
        const std::string name = path.substr(path.find_last_of('/') + 1);
        return GetScene()->Find(std::string(UICanvasRoot) + "/" + name) || ResMgr::LoadAsset(path);
    }
    engine::Node* StandIn(const std::string& path, engine::Node* parent) {
        std::string name = path.substr(path.find_last_of('/') + 1);
        name = name.substr(0, name.find('.'));
        engine::Node* root = BuildTestView(parent, name);
        auto* clips = root->FindChild("Content")->AddComponent<engine::ClipAnimation>();
        for (const char* clip : {"PageShow", "PageHide", "GuidePageShow", "GuidePageHide"}) {
            auto empty = std::make_shared<engine::AnimationClip>();
            empty->name = clip;
            clips->AddClip(std::move(empty));
        }
        root->GetComponent<GameUI>()->Create();
        _standIns.insert(root);
        return root;
    }
    std::set<const engine::Node*> _standIns;
};

}  // namespace game::test
