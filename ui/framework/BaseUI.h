#pragma once
// The base of a page's view binding: the component on the page's root that points at what the framework
// needs (page canvas, hit tester, "Content", the root's dim backdrop, the input blocker). A binding only
// points into its view; the view owns the nodes.
//
// Bindings bind when their template has been built (static mode), or when the page manager runs Create
// (dynamic mode). A binding of a page's template binds its nodes by the paths the template gives them:
//
//   void SettingsUI::Create() {
//       GameUI::Create();
//       Bind("SettingsUI/Content/CloseBtn", CloseBtnGo, CloseBtnTrans, CloseBtnUIButton);
//   }
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/object/Component.h"
#include "engine/object/Node.h"

namespace engine {
class Canvas;
class GraphicRaycaster;
class RectTransform;
class Image;
}  // namespace engine

namespace game {

class UIRaycast;

class BaseUI : public engine::Component, public engine::TemplateSerializable {
    ENGINE_COMPONENT(BaseUI)
public:
    ::engine::Canvas* Canvas = nullptr;
    engine::GraphicRaycaster* Raycaster = nullptr;
    engine::RectTransform* Content = nullptr;
    engine::Image* BlackImage = nullptr;
    UIRaycast* Raycast = nullptr;

    // Binds the references; bindings of page templates extend it.
    virtual void Create();

    // Bound paths that did not resolve at the last Create (a template that lost a node).
    const std::vector<std::string>& MissingPaths() const { return _missing; }

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& /*writer*/) const override {}

protected:
    // A node by a binding path: generated paths begin with the root's own name, which is dropped; other
    // paths are relative to the root.
    engine::Node* FindBound(std::string_view path) const;

    // Looks up a bound node and its listed components; a missing node is recorded and leaves all null, a
    // missing component leaves its field null.
    template <class... C>
    bool Bind(std::string_view path, engine::Node*& go, C*&... components) {
        go = FindBound(path);
        if (!go) {
            _missing.emplace_back(path);
            ((components = nullptr), ...);
            return false;
        }
        ((components = go->GetComponent<C>()), ...);
        return true;
    }

    std::vector<std::string> _missing;
};

}  // namespace game
