#include "play/main/MainPlayWordView.h"

#include "core/data/DataMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/model/BaseWordData.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MainPlayWordView);

namespace {
const bool kFields = [] {
    engine::TemplateFields::Register<MainPlayWordView>([](MainPlayWordView& w, engine::TemplateFieldVisitor& v) {
        v.Ref("rectTransform", w.rectTransform);
        v.Ref("hint", w.hint);
        v.Ref("wordText", w.wordText);
    });
    return true;
}();
}  // namespace

const ColorData* MainPlayWordView::Colors() const {
    auto* main = DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
    return main ? &main->ColorData : nullptr;
}

void MainPlayWordView::UpdateState(bool isAnim) {
    if (!_wordData || !_wordData->IsFind || _isFind) return;
    _isFind = true;
    UpdateFind(isAnim);
}

void MainPlayWordView::UpdateFind(bool isAnim) {
    RefreshText(false);
    switch (_wordData->WordType) {
        case WordType::Answer:
            UpdateFindAnswer(isAnim);
            break;
        case WordType::Bonus:
            UpdateFindBonus(isAnim);
            break;
        case WordType::Chrysalis:
            UpdateFindChrysalis(isAnim);
            break;
    }
}

void MainPlayWordView::UpdateFindAnswer(bool isAnim) {
    if (isAnim) {
        engine::Tweens::KillAndReset(_successSequence);
        engine::Node* node = GetNode();
        auto pulse = engine::Tweens::MakeSequence();
        pulse->Append(engine::Tweens::Scale(node, 1.2f, 0.1333f));
        pulse->Append(engine::Tweens::Scale(node, 1.0f, 0.1333f));
        pulse->SetTarget(node);
        _successSequence = pulse;
    }
    UpdateHint(false, 0);
}

void MainPlayWordView::UpdateFindBonus(bool isAnim) {
    UpdateFindAnswer(isAnim);
    engine::Tweens::KillAndReset(_collectSequence);
    auto sequence = engine::Tweens::MakeSequence();
    // The first box shows its letter; the coins leave from the last box down to the second.
    for (size_t i = _wordData->BoxList.size(); i-- > 1;) {
        auto it = _boxItems.find(_wordData->BoxList[i]);
        if (it == _boxItems.end() || !it->second) continue;
        engine::Handle<BoxItem> icon(it->second);
        sequence->AppendCallback([icon] {
            if (BoxItem* item = icon.GetLive()) item->OnFindBoxItem();
        });
        sequence->AppendInterval(0.1f);
    }
    engine::Handle<MainPlayWordView> self(this);
    sequence->AppendCallback([self] {
        if (MainPlayWordView* view = self.GetLive()) view->ClearAllBoxItem();
    });
    sequence->SetTarget(this);
    _collectSequence = sequence;
}

void MainPlayWordView::UpdateFindChrysalis(bool isAnim) {
    UpdateFindAnswer(isAnim);
    if (isAnim)
        for (auto& [box, icon] : _boxItems)
            if (icon) icon->OnFindBoxItem();
    ClearAllBoxItem();
}

void MainPlayWordView::DelayUpdateState(float delay, bool isAnim) {
    if (_updateRoutine) StopRoutine(_updateRoutine);
    auto wait = [](MainPlayWordView* self, float seconds, bool anim) -> engine::Routine {
        engine::WaitSeconds pause(seconds);
        co_await pause;
        self->_updateRoutine = 0;
        self->UpdateState(anim);
    };
    _updateRoutine = StartRoutine(wait(this, delay, isAnim));
}

void MainPlayWordView::OnDestroy() {
    WordView::OnDestroy();
    engine::Tweens::KillAndReset(_successSequence);
    engine::Tweens::KillAndReset(_collectSequence);
}

}  // namespace game
