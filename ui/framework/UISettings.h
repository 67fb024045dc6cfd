#pragma once
// The UI settings, read from the built-in resource "UISettings" (a JSON object with the fields below); a
// missing resource, or a field that is absent or of the wrong kind, keeps the default.
#include <string>

namespace game {

struct UISettings {
    // Page templates carry their bound bindings; the manager does not run the binding's Create.
    bool IsStaticMode = true;
    // Final alpha of a page's dim backdrop (200/255).
    float BlackColor = 0.78431374f;
    // Object layer of the layer nodes the manager makes (the engine draws UI by canvases only).
    int NodeLayerValue = 5;
    std::string SortingLayerName = "Default";
    // Step between the sorting orders of the pages of one layer.
    int PageOrderRange = 50;
    // Closing a page checks that it is the top of the back stack.
    bool CheckPopStack = true;

    static constexpr const char* ResourceName = "UISettings";
    static UISettings Load();
    // From the resource's text; bad JSON logs and gives the defaults.
    static UISettings FromText(const std::string& text);
};

}  // namespace game
