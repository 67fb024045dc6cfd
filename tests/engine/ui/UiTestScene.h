#pragma once
// A player with the standard UI scene: "Main Camera", the root "Canvas" (scaler, raycaster) at the
// reference resolution, and helpers to make rectangles and images under it.
#include <string>

#include "engine/loop/Player.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::test {

struct UiTestScene {
    Player player;
    Node* cameraNode = nullptr;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;

    explicit UiTestScene(int width = 1080, int height = 1920) {
        player.SetScreenSize(width, height);
        cameraNode = player.GetScene().CreateNode("Main Camera");
        cameraNode->AddComponent<Camera>();
        canvasNode = player.GetScene().CreateNode("Canvas");
        canvasNode->AddComponent<RectTransform>();
        canvas = canvasNode->AddComponent<Canvas>();
        canvasNode->AddComponent<CanvasScaler>();
        canvasNode->AddComponent<GraphicRaycaster>();
        Ui().RunLayout();
    }
    UISystem& Ui() { return UISystem::Of(player); }

    static RectTransform* Rect(Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
        Node* n = parent->CreateChild(name);
        auto* rt = n->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    static Image* Img(Node* parent, const std::string& name, Vec2 pos, Vec2 size, Color color = Color::White()) {
        RectTransform* rt = Rect(parent, name, pos, size);
        auto* img = rt->GetNode()->AddComponent<Image>();
        img->color = color;
        return img;
    }
    static Canvas* NestedCanvas(Node* node, bool overrideSorting, int order, bool raycaster = true) {
        auto* c = node->AddComponent<Canvas>();
        c->overrideSorting = overrideSorting;
        c->sortingOrder = order;
        if (raycaster) node->AddComponent<GraphicRaycaster>();
        return c;
    }
    // Reference pixels (the screen at 1080 x 1920) of a point given in canvas units from the centre.
    Vec2 ScreenOf(Vec2 canvasPoint) { return Ui().WorldToScreen(canvasNode->TransformPoint(canvasPoint)); }
    // Names of the nodes hit at a screen point, topmost first.
    std::vector<std::string> HitsAt(Vec2 screen) {
        std::vector<RaycastResult> hits;
        Ui().RaycastAll(screen, hits);
        std::vector<std::string> names;
        for (auto& h : hits) names.push_back(h.node->Name());
        return names;
    }
    std::vector<std::string> DrawOrder() {
        Ui().Collect();
        std::vector<std::string> names;
        for (auto& item : Ui().DrawList()) names.push_back(item.drawable->GetNode()->Name());
        return names;
    }
};

}  // namespace engine::test
