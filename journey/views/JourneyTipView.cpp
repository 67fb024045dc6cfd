#include "journey/views/JourneyTipView.h"

#include "core/data/DataMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "journey/JourneyDataMgr.h"

namespace game {

ENGINE_REGISTER_COMPONENT(JourneyTipView);

namespace {
const bool kFields = [] {
    engine::TemplateFields::Register<JourneyTipView>([](JourneyTipView& t, engine::TemplateFieldVisitor& v) {
        v.Ref("rectTransform", t.rectTransform);
        v.Ref("wordText", t.wordText);
    });
    return true;
}();
}  // namespace

void JourneyTipView::Init(engine::Vec2 pos, engine::Vec2 size, const std::string& tip) {
    if (rectTransform) {
        rectTransform->SetSizeDelta(size);
        rectTransform->SetAnchoredPosition(pos);
    }
    _fontSize = size.y;
    if (!wordText) return;
    wordText->text = tip;
    wordText->color = _normalColor;
}

void JourneyTipView::UpdateText(bool /*anim*/) {
    JourneyDataMgr* journey = DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
    if (wordText && journey) wordText->text = journey->GetWordTip();
}

void JourneyTipView::MoveAndScaleTo(const PosAndSizeInfo& info, const engine::SequencePtr& sequence, float begin) {
    if (!sequence || !rectTransform) return;
    sequence->Insert(begin, engine::UiTweens::AnchorPos(rectTransform, {info.TargetPos.x, info.TargetPos.y}, 0.5f));
    sequence->Insert(begin, engine::UiTweens::SizeDelta(rectTransform, {info.TargetSize.x, info.TargetSize.y}, 0.5f));
}

}  // namespace game
