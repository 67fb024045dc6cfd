#include "play/views/WordLinkView.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/assets/TemplateFields.h"
#include "engine/loop/Routine.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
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

void WordLinkView::UpdateDisplayText(const std::string& word, engine::Color color) {
    engine::Node* node = GetNode();
    node->SetLocalScale({1, 1, 1});
    node->SetLocalRotationZ(0);
    if (canvasGroup) canvasGroup->alpha = 1;
    KillAnim();
    if (!word.empty() && bgImage) bgImage->color = color;
    // The same text again (a drag that kept its run) changes nothing.
    if (wordText && wordText->text != word) wordText->text = word;
}

void WordLinkView::ClearAllSelect(SelectBoxResultType result) {
    KillAnim();
    engine::Node* node = GetNode();
    node->SetLocalScale({1, 1, 1});
    if (canvasGroup) canvasGroup->alpha = 1;
    auto sequence = engine::Tweens::MakeSequence();
    const bool found = result == SelectBoxResultType::Answer || result == SelectBoxResultType::Extra;
    if (found) {
        sequence->Insert(0, engine::Tweens::Scale(node, 1.5f, 1.0f / 6));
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
