/*
 * Runs one speech bubble through its cycle: Init finds its parts and wires the tap, Show sizes the
 * box for the text and scales it in, and Hide scales it out and turns the node off. Two tweens
 * drive this, one for the scale and one as the timer that calls Hide; both are killed before a new
 * line starts and when the component is destroyed. Init must come before Show, as the sizes that
 * lines start from are taken there.
 */
#include "ui/widgets/ChatBarItem.h"

#include <algorithm>

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/LangText.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ChatBarItem);

namespace {
const bool kChatBarItemFields =
    (engine::TemplateFields::Register<ChatBarItem>(
         [](ChatBarItem& c, engine::TemplateFieldVisitor& v) { v.Field("growForWrap", c.growForWrap); }),
     true);
}  // namespace

void ChatBarItem::Init(std::function<void()> onClickChat) {
    _onClickChat = std::move(onClickChat);
    engine::Node* node = GetNode();
    if (!desc)
        if (engine::Node* n = node->FindChild("Desc")) desc = n->GetComponent<engine::Text>();
    if (!redDot) redDot = node->FindChild("RedDot");
    if (!bg)
        if (engine::Node* n = node->FindChild("Bg")) bg = n->GetComponent<engine::RectTransform>();
    if (!button) button = node->GetComponent<UIButton>();
    if (button) {
        // Init may run again; without this each run would add one more tap callback.
        ButtonExtension::RemoveAllListeners(button);
        ButtonExtension::AddListener(button, [this] { OnClickChat(); });
    }
    Reset();
    // Taken on the first Init only, since later the sizes may be those of a line that grew the
    // box.
    if (!_inited) {
        // The sizes the lines start from: a line that needs more room adds to the height only.
        if (bg) _bgSize = bg->sizeDelta();
        if (desc)
            if (auto* rect = desc->GetNode()->GetComponent<engine::RectTransform>()) _descSize = rect->sizeDelta();
        _inited = true;
    }
}

void ChatBarItem::Show(const std::string& text, float duration, bool showRedDot, float delay, float extraHeight) {
    if (_isShow) Reset();
    if (onPlace) onPlace();
    if (bg) bg->SetSizeDelta({_bgSize.x, _bgSize.y + extraHeight});
    if (desc)
        if (auto* rect = desc->GetNode()->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta({_descSize.x, _descSize.y + extraHeight});
    // The timer starts now, not after the delay: with duration 3 and delay 0.5 it fires at 3.5 s,
    // while the bubble scales in from 0.5 to 0.7 s.
    _duration = duration + delay;
    // A template's label may carry a locale form of its own, which a change of language would bring back.
    if (auto* lang = dynamic_cast<LangText*>(desc))
        lang->SetText(text);
    else if (desc)
        desc->SetText(text);
    GrowForWrap(extraHeight);
    BalanceLines();
    engine::Node* node = GetNode();
    node->SetActive(true);
    _isShow = true;
    KillTween();
    node->SetLocalScale({0, 0, 1});
    _tween = engine::Tweens::Scale(node, engine::Vec3{1, 1, 1}, ScaleTime);
    _tween->SetDelay(delay).SetTarget(node);
    if (_duration > 0) {
        auto timer = engine::Tweens::MakeSequence();
        engine::Handle<ChatBarItem> self(this);
        timer->AppendInterval(_duration);
        timer->AppendCallback([self] {
            if (ChatBarItem* item = self.GetLive()) {
                // Cleared first, because Hide kills _timer, and that would be the sequence now
                // running this callback.
                item->_timer = nullptr;
                item->Hide();
            }
        });
        timer->SetTarget(node);
        _timer = timer;
    }
    SetRedDotState(showRedDot);
}

void ChatBarItem::GrowForWrap(float extraHeight) {
    auto* rect = desc ? desc->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
    if (growForWrap <= 0 || !rect || !bg) return;
    const float box = _descSize.y + extraHeight;
    // A line that best fit keeps near its full size on one line stays there; only one that would shrink
    // further takes a second line.
    desc->ForceMeshUpdate();
    if (desc->fontSizeUsed() >= desc->fontSize * kKeepOneLine) return;
    // The height the line takes at full size, wrapped at the label's width.
    const float need = desc->GetPreferredValues(desc->text).y;
    // The text's missing height, capped: with a label 40 high, a need of 64 and growForWrap 30,
    // both boxes grow by 24; a need of 80 would give 30, not 40.
    const float grow = std::clamp(need - rect->rect().height, 0.0f, growForWrap);
    if (grow <= 0) return;
    bg->SetSizeDelta({_bgSize.x, _bgSize.y + extraHeight + grow});
    rect->SetSizeDelta({_descSize.x, box + grow});
}

void ChatBarItem::BalanceLines() {
    auto* rect = desc ? desc->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    desc->ForceMeshUpdate();
    if (desc->textInfo().lines.size() != 2) return;
    const float size = desc->fontSizeUsed();
    const engine::Vec2 full = rect->sizeDelta();
    // Narrower by steps while the text keeps two lines at its size; the last width that did is kept.
    constexpr float step = 12;
    float narrowed = 0;
    // Tries cuts of 12, 24, 36 and so on, below half the width. If 36 breaks the text onto a third
    // line, 24 is kept, so a label 300 wide ends at 276. Show sets the full width again for the
    // next line, so cuts do not add up.
    for (float cut = step; cut < rect->rect().width / 2; cut += step) {
        rect->SetSizeDelta({full.x - cut, full.y});
        desc->ForceMeshUpdate();
        if (desc->textInfo().lines.size() != 2 || desc->fontSizeUsed() < size) break;
        narrowed = cut;
    }
    rect->SetSizeDelta({full.x - narrowed, full.y});
    desc->ForceMeshUpdate();
}

void ChatBarItem::Hide() {
    if (!_isShow) return;
    KillTimer();
    KillTween();
    engine::Node* node = GetNode();
    engine::Handle<ChatBarItem> self(this);
    _tween = engine::Tweens::Scale(node, engine::Vec3{0, 0, 0}, ScaleTime);
    // _isShow stays true while the bubble scales out, so a Show within that 0.2 s goes through
    // Reset and kills this tween before it can turn off the new line.
    _tween->SetTarget(node).OnComplete([self] {
        ChatBarItem* item = self.GetLive();
        if (!item) return;
        item->_tween = nullptr;
        item->GetNode()->SetActive(false);
        item->SetRedDotState(false);
        item->_isShow = false;
    });
}

void ChatBarItem::Reset() {
    KillTimer();
    KillTween();
    GetNode()->SetActive(false);
    SetRedDotState(false);
    _isShow = false;
}

void ChatBarItem::SetRedDotState(bool show) {
    if (redDot) redDot->SetActive(show);
}

void ChatBarItem::Release() {
    if (button) ButtonExtension::RemoveAllListeners(button);
    KillTimer();
    KillTween();
}

void ChatBarItem::OnClickChat() {
    // Hide comes first so that a line shown from the callback replaces the one scaling out; the
    // other way round, Hide would take away the new line.
    Hide();
    if (_onClickChat) _onClickChat();
}

const std::string& ChatBarItem::Text() const {
    // A static string, so the returned reference stays valid when there is no label.
    static const std::string none;
    return desc ? desc->text : none;
}

void ChatBarItem::OnDestroy() {
    KillTimer();
    KillTween();
}

void ChatBarItem::KillTimer() {
    if (_timer) _timer->Kill();
    _timer = nullptr;
}

void ChatBarItem::KillTween() {
    if (_tween) _tween->Kill();
    _tween = nullptr;
}

}  // namespace game
