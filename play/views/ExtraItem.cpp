/*
 * Runs the side-bar button that shows how many extra words are collected, as a number, a red dot
 * and a progress bar. Prepare draws the stored state without animation, Enter publishes the node
 * and starts listening, and Exit undoes both. While it listens, an arriving extra word plays a
 * pulse during which the number and then the bar are updated.
 */
#include "play/views/ExtraItem.h"

#include <string>

#include "core/Messager.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/CommonHandler.h"
#include "meta/GuideHandler.h"
#include "play/model/PlayDefine.h"
#include "ui/framework/UIType.h"
#include "ui/shell/UIMgr.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ExtraItem);

namespace {
const bool kFields = [] {
    engine::TemplateFields::Register<ExtraItem>([](ExtraItem& e, engine::TemplateFieldVisitor& v) {
        // The fields common to side items come first, then this button's own.
        SideItemFields(e, v);
        v.NodeField("redDot", e.redDot);
        v.Ref("countText", e.countText);
        v.Ref("shiny", e.shiny);
        v.Ref("progress", e.progress);
    });
    return true;
}();

CommonDataMgr* Common() {
    return DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
}

int StoredCount() {
    CommonDataMgr* common = Common();
    return common ? common->ExtraCollectCount() : 0;
}

}  // namespace

// The count check runs first so that bar and number are drawn from the count it leaves. Passing -1
// means "use the stored count".
void ExtraItem::Prepare() {
    CommonHandler::DoCheckExtraCollectCount();
    UpdateProgress(false, -1);
    UpdateExtraRed(-1);
}

// Unlocked once the extra guide has been shown, or at any time after ForceEnter.
bool ExtraItem::IsUnlock() {
    CommonDataMgr* common = Common();
    return _force || (common && common->HasShowExtraGuide());
}

void ExtraItem::Subscribe(bool on) {
    // Makes repeated calls harmless: a second Enter adds no second set of handlers, and OnDestroy
    // after Exit removes nothing twice. Both branches below must list the same three messages.
    if (on == _listening) return;
    const Action<> click(this, &ExtraItem::ClickExtra);
    const Action<int> arrive(this, &ExtraItem::OnExtraArrive);
    const Action<> fresh(this, &ExtraItem::ForceFresh);
    if (on) {
        Messager::Add(MessageCmd::ClickExtra, click);
        Messager::Add(MessageCmd::OnExtraArrive, arrive);
        Messager::Add(MessageCmd::OnForceUpdateExtraProgress, fresh);
    } else {
        Messager::Remove(MessageCmd::ClickExtra, click);
        Messager::Remove(MessageCmd::OnExtraArrive, arrive);
        Messager::Remove(MessageCmd::OnForceUpdateExtraProgress, fresh);
    }
    _listening = on;
}

void ExtraItem::Enter() {
    EnterAnim();
    // An entry already stored under this key is left in place.
    if (UIMgr::Inst && !UIMgr::Inst->TryQueryTransform(std::string(PlayDefine::ExtraTransform)))
        UIMgr::Inst->AddTransform(std::string(PlayDefine::ExtraTransform), GetNode());
    Subscribe(true);
}

void ExtraItem::Exit() {
    if (UIMgr::Inst) UIMgr::Inst->RemoveTransform(std::string(PlayDefine::ExtraTransform));
    // Listening stops before the exit animation, so no message starts a pulse while the button
    // leaves.
    Subscribe(false);
    ExitAnim();
}

void ExtraItem::UpdateExtraRed(int extraCount) {
    // Zero and negative arguments both fall back to the stored count.
    const int n = extraCount > 0 ? extraCount : StoredCount();
    CommonDataMgr* common = Common();
    if (redDot) {
        // The dot follows CommonDataMgr's own answer, not the count passed in.
        const bool show = common && common->ShowExtraRed();
        if (redDot->ActiveSelf() != show) redDot->SetActive(show);
    }
    if (!countText) return;
    // Larger counts all show as MaxShowCount, and a negative stored count blanks the text.
    if (n >= MaxShowCount)
        countText->SetText(std::to_string(MaxShowCount));
    else if (n < 0)
        countText->SetText({});
    else
        countText->SetText(std::to_string(n));
}

void ExtraItem::UpdateProgress(bool isAnim, int extraCount) {
    if (!progress) return;
    const int n = extraCount > 0 ? extraCount : StoredCount();
    // The cast avoids integer division: 4 words of 10 fill 0.4 of the bar.
    const float fill = static_cast<float>(n) / PlayDefine::MaxExtraCollectCount;
    // A fill still running would overwrite the value set below.
    engine::Tweens::KillAndReset(_fill);
    if (isAnim)
        _fill = engine::UiTweens::FillAmount(progress, fill, 2.0f / 15);
    else
        progress->fillAmount = fill < 0 ? 0 : (fill > 1 ? 1 : fill);
}

void ExtraItem::ClickExtra() {
    // Hides the dot on screen only; the next UpdateExtraRed asks CommonDataMgr again.
    if (redDot && redDot->ActiveSelf()) redDot->SetActive(false);
}

void ExtraItem::ForceFresh() {
    UpdateProgress(false, -1);
    UpdateExtraRed(-1);
}

void ExtraItem::ForceEnter() {
    // From here on IsUnlock answers true, whether or not the guide has been shown.
    _force = true;
    EnterAnim();
}

// Grows the icon to 1.5 in 1/6 s, changes the number at the peak, then shrinks it back by 1/3 s.
// The bar starts at 4/15 s, during the shrink, and takes 2/15 s, so it ends at 0.4 s, shortly
// after the pulse.
void ExtraItem::OnExtraArrive(int count) {
    engine::Node* node = animTransform ? animTransform->GetNode() : GetNode();
    // The item may be destroyed while the sequence runs, so each callback goes through this handle
    // and does nothing once the item is gone.
    engine::Handle<ExtraItem> self(this);
    auto sequence = engine::Tweens::MakeSequence();
    sequence->Append(engine::Tweens::Scale(node, 1.5f, 1.0f / 6));
    sequence->AppendCallback([self, count] {
        if (ExtraItem* item = self.GetLive()) item->UpdateExtraRed(count);
    });
    sequence->Append(engine::Tweens::Scale(node, 1.0f, 1.0f / 6));
    sequence->InsertCallback(4.0f / 15, [self, count] {
        if (ExtraItem* item = self.GetLive()) item->UpdateProgress(true, count);
    });
    // The guide waits until the pulse has ended.
    sequence->OnComplete([self] {
        if (self.GetLive()) GuideHandler::TryShowExtraGuide();
    });
    sequence->SetTarget(this);
}

void ExtraItem::OnDestroy() {
    // Covers an item destroyed without Exit, whose handlers would otherwise still point at it.
    Subscribe(false);
    engine::Tweens::KillAndReset(_fill);
}

}  // namespace game
