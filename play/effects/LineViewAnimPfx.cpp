/*
 * Lays three bars between two letter tiles and animates them with separate tweens: two change bar
 * widths, one moves the sparkles and one fades the whole canvas group. The tiles, colour and
 * extra-word flag come in through the request's object argument, and OnEnter does nothing more
 * than stop the old tweens when that argument, a tile or a bar is absent. KillAnims is shared by
 * re-entry and destruction.
 */
#include "play/effects/LineViewAnimPfx.h"

#include <memory>

#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "play/views/LetterView.h"
#include "play/views/LineView.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LineViewAnimPfx);

void LineViewAnimPfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    r.Ref("inLineView", &inLineView);
    r.Ref("outLineView", &outLineView);
    r.Ref("normalLineView", &normalLineView);
    r.Ref("canvasGroup", &canvasGroup);
}

void LineViewAnimPfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    w.ComponentRef("inLineView", inLineView);
    w.ComponentRef("outLineView", outLineView);
    w.ComponentRef("normalLineView", normalLineView);
    w.ComponentRef("canvasGroup", canvasGroup);
}

// The tiles sit elsewhere in the node tree, so their world positions are turned into this node's
// local space before they become the bar's ends.
void LineViewAnimPfx::AddLink(LetterView* beginCellView, LetterView* endCellView, LineView* moveLine) {
    moveLine->SetComplete(true, false);
    engine::Node* node = GetNode();
    moveLine->SetStartPos(node->InverseTransformPoint(beginCellView->GetNode()->Position().xy()));
    moveLine->SetEndPos(node->InverseTransformPoint(endCellView->GetNode()->Position().xy()));
}

void LineViewAnimPfx::KillAnims() {
    engine::Tweens::KillAndReset(_sparks);
    engine::Tweens::KillAndReset(_outAnim);
    engine::Tweens::KillAndReset(_inAnim);
    engine::Tweens::KillAndReset(_fade);
}

void LineViewAnimPfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    // Runs before the argument is checked, so tweens of an earlier pulse stop even when this
    // request turns out to have nothing to draw.
    KillAnims();
    const auto* record = std::get_if<std::shared_ptr<PageArg>>(&info.arg1);
    // The cast gives null for a page argument of another type, which then takes the same early
    // return as a request with no argument at all.
    auto arg = record ? std::dynamic_pointer_cast<LineViewAnimArg>(*record) : nullptr;
    LetterView* begin = arg ? arg->BeginLetterView.GetLive() : nullptr;
    LetterView* end = arg ? arg->EndLetterView.GetLive() : nullptr;
    if (!begin || !end || !inLineView || !outLineView || !normalLineView) return;
    const float size = begin->LineSize();
    for (LineView* line : {inLineView, normalLineView, outLineView}) {
        line->SetLineWidth(size);
        line->SetColor(arg->Color, arg->Color);
        AddLink(begin, end, line);
    }
    outLineView->SetLineWidthAndUpdate(size * 1.1f);
    inLineView->SetLineWidthAndUpdate(size);
    const float duration = info.Duration;
    // Both lambdas of the tween share this value and keep it alive after OnEnter returns. It
    // starts at the 1.1 already drawn: for a size of 40 the outer bar goes from 44 to 48 in the
    // first half of the duration, the inner one from 40 to about 45.3 over all of it.
    auto outFactor = std::make_shared<float>(1.1f);
    _outAnim = engine::Tweens::To<float>([outFactor] { return *outFactor; },
                                         [this, outFactor, size](const float& v) {
                                             *outFactor = v;
                                             outLineView->SetLineWidthAndUpdate(size * v);
                                         },
                                         1.2f, duration * 0.5f);
    _outAnim->SetTarget(this);
    auto inFactor = std::make_shared<float>(1.0f);
    _inAnim = engine::Tweens::To<float>([inFactor] { return *inFactor; },
                                        [this, inFactor, size](const float& v) {
                                            *inFactor = v;
                                            inLineView->SetLineWidthAndUpdate(size * v);
                                        },
                                        1.1333333f, duration);
    _inAnim->SetTarget(this);
    // The sparkles run from the first letter to the last while the bars swell, and trail behind in world space.
    if (engine::Node* sparks = GetNode()->FindChild("Sparks")) {
        engine::Node* node = GetNode();
        const engine::Vec2 from = node->InverseTransformPoint(begin->GetNode()->Position().xy());
        const engine::Vec2 to = node->InverseTransformPoint(end->GetNode()->Position().xy());
        // Placed on the first letter before the tween is made, since the move takes the node's
        // current position as its start.
        sparks->SetLocalPosition({from.x, from.y, 0});
        _sparks = engine::Tweens::LocalMove(sparks, {to.x, to.y, 0}, duration * 0.6f);
        _sparks->SetTarget(this);
    }
    normalLineView->GetNode()->SetActive(arg->IsExtra);
    if (canvasGroup) {
        canvasGroup->alpha = arg->IsExtra ? 0.5f : 1.0f;
        auto fade = engine::UiTweens::Fade(canvasGroup, 0, duration);
        // The delay lets the bars show at their starting opacity until the outer one has reached
        // full width. For a duration of 1 the fade begins at 0.5.
        fade->SetDelay(duration * 0.5f);
        _fade = fade;
    }
}

void LineViewAnimPfx::OnDestroy() {
    KillAnims();
}

}  // namespace game
