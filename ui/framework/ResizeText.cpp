/*
 * Before each mesh build, derives the label's smallest best-fit size from its text length and
 * rectangle, then lets the base class lay the text out. Lines gives a line count, MinSize turns it
 * into a size, and an empty optional from either means no usable answer.
 */
#include "ui/framework/ResizeText.h"

#include <cmath>

#include "engine/assets/TemplateFields.h"
#include "engine/base/Utf16.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ResizeText);

namespace {
// Templates write it as they write a text label.
const bool kResizeTextFields =
    (engine::TemplateFields::RegisterLike(ResizeText::kClassName, LangText::kClassName), true);
}  // namespace

std::optional<int> ResizeText::Lines(size_t characters, float width, float height) {
    // A zero or broken rectangle has no line count (the division would give infinity or NaN).
    if (characters == 0 || !(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return std::nullopt;
    // 20 characters in 200 x 100: sqrt(20 x 1.2 x 100 / 200) is about 3.46, so 4 lines.
    const double lines = std::ceil(std::sqrt(static_cast<double>(characters) * 1.2 * height / width));
    // The upper bound keeps the cast to int in range.
    if (!std::isfinite(lines) || lines < 1 || lines > 1e6) return std::nullopt;
    return static_cast<int>(lines);
}

std::optional<float> ResizeText::MinSize(size_t characters, float width, float height, float lineSpacing) {
    auto lines = Lines(characters, width, height);
    if (!lines) return std::nullopt;
    return std::trunc(height / static_cast<float>(*lines) - lineSpacing);
}

void ResizeText::OnPopulateMesh(engine::Mesh& mesh) {
    // Without a usable size, resizeTextMinSize keeps its earlier value.
    if (resizeTextForBestFit && !text.empty()) {
        if (const engine::RectTransform* rt = rectTransform()) {
            const engine::Rect r = rt->rect();
            if (auto size = MinSize(engine::utf16::Length(text), r.width, r.height, lineSpacing))
                resizeTextMinSize = *size;
        }
    }
    LangText::OnPopulateMesh(mesh);
}

}  // namespace game
