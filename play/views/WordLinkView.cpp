#include "play/views/WordLinkView.h"

#include <algorithm>

#include "engine/anim/ClipAnimation.h"
#include "engine/assets/TemplateFields.h"
#include "engine/loop/Routine.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(WordLinkView);

namespace {
const bool kFields = [] {
    engine::TemplateFields::Register<WordLinkView>([](WordLinkView& w, engine::TemplateFieldVisitor& v) {
        v.Ref("bgImage", w.bgImage);
        v.Ref("wordText", w.wordText);
        v.Ref("wordLinkAnim", w.wordLinkAnim);
        v.Ref("canvasGroup", w.canvasGroup);
    });
    return true;
}();

const std::string kEmpty;
constexpr float kFoundPop = 1.5f;
// The pop's own margin inside the band, and the room a resting label leaves for it.
constexpr float kBandMargin = 4;
constexpr float kRestShare = 1.1f;
constexpr float kReadable = 0.6f;
// A tall band (a small board on a tall screen) lets the word grow past its own size, up to the answers' letters.
constexpr float kLargest = 1.4f;
}  // namespace

void WordLinkView::Prepare(PlayDataMgr* /*playDataMgr*/) {
    KillAnim();
    if (wordText) wordText->SetText({});
    if (canvasGroup) canvasGroup->alpha = 0;
}

const std::string& WordLinkView::Text() const {
    return wordText ? wordText->text : kEmpty;
}

float WordLinkView::Alpha() const {
    return canvasGroup ? canvasGroup->alpha : 1;
}

void WordLinkView::KillAnim() {
    engine::Tweens::KillAndReset(_animSequence);
}

void WordLinkView::FitBand(float low, float high) {
    auto* rect = GetNode()->GetComponent<engine::RectTransform>();
    if (!rect || !(high > low)) return;
    const float h = rect->rect().height;
    if (!(h > 0)) return;
    const float room = high - low - 2 * kBandMargin;
    // Room for a pop where the band has it; a short band keeps the word readable (at least 0.6 of its size)
    // before it keeps the pop, and never reaches past the band; a tall one lets it grow up to 1.4.
    _restScale = std::clamp(std::min(room / h, std::max(kReadable, room / (h * kRestShare))), 0.3f, kLargest);
    _popScale = {kFoundPop * _restScale, std::clamp(room / h, _restScale, kFoundPop * _restScale)};
    // The pivot is the box's lower middle: the box's middle goes to the band's middle at its resting size and
    // stays there as it pops.
    const auto* parent = GetNode()->Parent() ? GetNode()->Parent()->GetComponent<engine::RectTransform>() : nullptr;
    if (!parent) return;
    rect->SetPivot({0.5f, 0.5f});
    const float anchorY = parent->rect().yMin() + rect->anchorMin().y * parent->rect().height;
    engine::Vec2 at = rect->anchoredPosition();
    at.y = (low + high) / 2 - anchorY;
    rect->SetAnchoredPosition(at);
    GetNode()->SetLocalScale({_restScale, _restScale, 1});
}

float WordLinkView::FullSizeBand() const {
    const auto* rect = GetNode()->GetComponent<engine::RectTransform>();
    return rect ? rect->rect().height * kRestShare + 2 * kBandMargin : 0;
}

void WordLinkView::FitWidth() {
    auto* rect = GetNode()->GetComponent<engine::RectTransform>();
    if (!rect || !wordText) return;
    const float h = rect->rect().height;
    // The text's box is the label's less its padding; the word at its full size sets the width.
    const float padding = rect->rect().width - wordText->rectTransform()->rect().width;
    const float width = std::max(h, wordText->preferredWidth() + std::max(padding, 0.6f * h));
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

void WordLinkView::UpdateDisplayText(const std::string& word, engine::Color color) {
    engine::Node* node = GetNode();
    node->SetLocalScale({_restScale, _restScale, 1});
    node->SetLocalRotationZ(0);
    if (canvasGroup) canvasGroup->alpha = 1;
    KillAnim();
    if (!word.empty() && bgImage) bgImage->color = color;
    // The same text again (a drag that kept its run) changes nothing.
    if (wordText && wordText->text != word) {
        wordText->text = word;
        FitWidth();
    }
}

void WordLinkView::ClearAllSelect(SelectBoxResultType result) {
    KillAnim();
    engine::Node* node = GetNode();
    node->SetLocalScale({_restScale, _restScale, 1});
    if (canvasGroup) canvasGroup->alpha = 1;
    auto sequence = engine::Tweens::MakeSequence();
    const bool found = result == SelectBoxResultType::Answer || result == SelectBoxResultType::Extra;
    if (found) {
        sequence->Insert(0, engine::Tweens::Scale(node, engine::Vec3{_popScale.x, _popScale.y, 1}, 1.0f / 6));
        if (canvasGroup) sequence->Insert(1.0f / 15, engine::UiTweens::Fade(canvasGroup, 0, 0.2f));
    } else {
        sequence->Append(engine::Tweens::LocalRotateZ(node, -30, 0.15f));
        sequence->Append(engine::Tweens::LocalRotateZ(node, 30, 0.15f));
        sequence->Append(engine::Tweens::LocalRotateZ(node, 0, 0.05f));
        if (canvasGroup) sequence->Insert(0.1f, engine::UiTweens::Fade(canvasGroup, 0, 0.25f));
    }
    sequence->SetTarget(node);
    _animSequence = sequence;
}

void WordLinkView::DelayHide() {
    auto hide = [](WordLinkView* self) -> engine::Routine {
        engine::WaitSeconds wait(1.0f);
        co_await wait;
        if (self->canvasGroup) self->canvasGroup->alpha = 0;
    };
    StartRoutine(hide(this));
}

}  // namespace game
