/*
 * Stretches a rectangle over its whole parent, and supplies the framework's default table from
 * component kinds to field suffixes.
 */
#include "ui/framework/UIDefine.h"

#include "engine/ui/RectTransform.h"

namespace game {

void UIDefine::NormalizeTransform(engine::RectTransform* rect) {
    if (!rect) return;
    rect->SetSizeDelta({0, 0});
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot(NormalizePivot);
    rect->SetAnchoredPosition({0, 0});
}

// The suffixes are not unique: Text, LangText and ResizeText all give "Text", so a kind cannot be
// found back from its suffix.
const std::vector<std::pair<std::string, std::string>>& UIDefine::GenSupports() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"RectTransform", "Trans"}, {"GameObject", "Go"}, {"Image", "Img"},
        {"Button", "Btn"},          {"Text", "Text"},     {"LangText", "Text"},
        {"UIToggle", "Toggle"},     {"Canvas", "Canvas"}, {"ResizeText", "Text"},
    };
    return table;
}

}  // namespace game
