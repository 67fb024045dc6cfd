#pragma once
// A re-translatable label whose best fit picks its smallest size from its rectangle: about as many lines
// as a square layout of its characters needs (each taken 1.2 times as tall as wide).
#include <optional>

#include "ui/framework/LangText.h"

namespace game {

class ResizeText : public LangText {
    ENGINE_COMPONENT(ResizeText)
public:
    // ceil(sqrt(chars x 1.2 x height / width)) lines; none for an empty text or an empty rectangle.
    static std::optional<int> Lines(size_t characters, float width, float height);
    // The best-fit minimum size for them: trunc(height / lines - lineSpacing).
    static std::optional<float> MinSize(size_t characters, float width, float height, float lineSpacing);

protected:
    void OnPopulateMesh(engine::Mesh& mesh) override;
};

}  // namespace game
