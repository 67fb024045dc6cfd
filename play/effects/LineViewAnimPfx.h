#pragma once
// The pulse of a found line: an inner and an outer bar between the word's first and last letter swell and
// fade while sparkles run along it; for an extra word a plain bar shows too and the whole pulse starts at half
// opacity.
#include "engine/base/Math.h"
#include "engine/object/Object.h"
#include "engine/tween/Tween.h"
#include "ui/effects/PfxBehaviour.h"
#include "ui/framework/PageArg.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class LetterView;
class LineView;

class LineViewAnimPfx : public PfxBehaviour {
    ENGINE_COMPONENT(LineViewAnimPfx)
public:
    // The object argument of the pulse: the line's first and last tile, its colour, whether it is an extra word.
    class LineViewAnimArg : public PageArg {
    public:
        LineViewAnimArg(LetterView* begin, LetterView* end) : BeginLetterView(begin), EndLetterView(end) {}
        engine::Handle<LetterView> BeginLetterView;
        engine::Handle<LetterView> EndLetterView;
        engine::Color Color{1, 1, 1, 1};
        bool IsExtra = false;
    };

    LineView* inLineView = nullptr;
    LineView* outLineView = nullptr;
    LineView* normalLineView = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    void OnEnter(const PfxInfo& info) override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;

    void OnDestroy() override;

private:
    void AddLink(LetterView* beginCellView, LetterView* endCellView, LineView* moveLine);
    void KillAnims();

    engine::TweenPtr _outAnim, _inAnim, _fade, _sparks;
};

}  // namespace game
