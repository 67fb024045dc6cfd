/*
 * Resolves a page's framework components, and the binding paths of derived classes, against the
 * root's node tree; a part that is absent ends up null.
 */
#include "ui/framework/BaseUI.h"

#include "engine/object/ComponentFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/UIRaycast.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BaseUI);

void BaseUI::Create() {
    // Cleared before a derived Create adds its own failed Bind paths, so a second run does not
    // keep old entries.
    _missing.clear();
    engine::Node* root = GetNode();
    Canvas = root->GetComponent<engine::Canvas>();
    Raycaster = root->GetComponent<engine::GraphicRaycaster>();
    engine::Node* content = root->FindChild("Content");
    Content = content ? content->GetComponent<engine::RectTransform>() : nullptr;
    BlackImage = root->GetComponent<engine::Image>();
    engine::Node* blocker = root->FindChild("Raycast");
    if (!blocker) blocker = root->FindChild("UIRaycast");
    Raycast = blocker ? blocker->GetComponent<UIRaycast>() : nullptr;
}

void BaseUI::ReadTemplate(const engine::TemplateReader& reader) {
    // Static mode: the template holds the bound nodes; bind once the whole tree exists.
    reader.Later([this] { Create(); });
}

engine::Node* BaseUI::FindBound(std::string_view path) const {
    engine::Node* root = GetNode();
    if (path.empty()) return root;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // On a root named SettingsUI, "SettingsUI/Content/CloseBtn" is looked up as
    // "Content/CloseBtn", and "SettingsUI" alone yields the root.
    if (first == root->Name()) {
        if (slash == std::string_view::npos) return root;
        path.remove_prefix(slash + 1);
    }
    return root->Find(path);
}

}  // namespace game
