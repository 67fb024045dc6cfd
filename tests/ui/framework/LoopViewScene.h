#pragma once
// A loop view on the standard UI scene, with an event system for scripted drags at 60 frames a second and
// callbacks that record what the list asks of its owner.
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestScene.h"
#include "ui/framework/LoopView.h"

namespace game::test {

struct LoopViewScene {
    engine::test::UiTestScene ui;
    engine::Node* listNode = nullptr;
    engine::RectTransform* content = nullptr;
    int created = 0, deleted = 0;
    std::vector<int> updates;
    std::vector<engine::Node*> pool;  // deleted item objects, reused by the next create

    // A list `size` canvas units big at the centre of the screen; its own rectangle is the viewport.
    explicit LoopViewScene(engine::Vec2 size = {600, 1000}, engine::Vec2 contentPivot = {0.5f, 1},
                           engine::Vec2 contentAnchor = {0, 1}, engine::Vec2 contentAnchorMax = {1, 1}) {
        ui.player.GetScene().CreateNode("EventSystem")->AddComponent<engine::EventSystem>();
        auto* rect = engine::test::UiTestScene::Rect(ui.canvasNode, "List", {0, 0}, size);
        listNode = rect->GetNode();
        content = engine::test::UiTestScene::Rect(listNode, "Content", {0, 0}, {0, 0});
        content->SetAnchors(contentAnchor, contentAnchorMax);
        content->SetPivot(contentPivot);
        content->SetAnchoredPosition({0, 0});
        // Drags land on the list through a graphic that covers it.
        listNode->AddComponent<engine::Image>()->color = {1, 1, 1, 0.1f};
    }

    template <class T>
    T* AddList(engine::Vec2 itemSize, float itemSpace = 0) {
        auto* list = listNode->AddComponent<T>();
        list->Viewport = listNode->GetComponent<engine::RectTransform>();
        list->Content = content;
        list->ItemSize = itemSize;
        list->ItemSpace = itemSpace;
        return list;
    }

    LoopView::CreateItem Create(engine::Vec2 itemSize) {
        return [this, itemSize](int) {
            ++created;
            engine::Node* n = nullptr;
            if (!pool.empty()) {
                n = pool.back();
                pool.pop_back();
                n->SetActive(true);
            } else {
                n = ui.canvasNode->CreateChild("Item");
                n->AddComponent<engine::RectTransform>()->SetSizeDelta(itemSize);
            }
            return LoopViewItem(n);
        };
    }
    LoopView::DeleteItem Delete() {
        return [this](const LoopViewItem& item) {
            ++deleted;
            item.Obj()->SetActive(false);
            pool.push_back(item.Obj());
        };
    }
    LoopView::UpdateItem Update() {
        return [this](int index, const LoopViewItem&) { updates.push_back(index); };
    }

    void Frame() { ui.player.RunFrame(1.0f / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Push(engine::PointerPhase phase, engine::Vec2 canvasPoint) {
        ui.player.Input().PushPointer(phase, ui.ScreenOf(canvasPoint));
        Frame();
    }
    // A finger drag in canvas units, one move a frame; `release` lifts it at the end.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps, bool release = true) {
        Push(engine::PointerPhase::Down, from);
        for (int i = 1; i <= steps; ++i)
            Push(engine::PointerPhase::Move, engine::Vec2::Lerp(from, to, static_cast<float>(i) / steps));
        if (release) Push(engine::PointerPhase::Up, to);
    }
    // Indices the window shows, in order.
    static std::vector<int> Window(const LoopView& list) {
        std::vector<int> out;
        for (const auto& e : list.Items()) out.push_back(e->Index);
        return out;
    }
    static std::vector<int> Range(int first, int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(first + i);
        return out;
    }
};

}  // namespace game::test
