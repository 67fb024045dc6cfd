/*
 * Plays the toast as one tween sequence tagged with the component. OnEnter sizes the pill, keeps a
 * copy of the request and starts the sequence, whose last step calls ClearToast to hand the
 * request back to the manager. The stored request marks a toast still to be recycled. A kind-0
 * toast signs on with the manager on enter and off on exit.
 */
#include "ui/effects/ToastPfx.h"

#include <algorithm>
#include <cmath>

#include "core/GameMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/effects/PfxMgr.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ToastPfx);

namespace {
constexpr float kPadding = 22;  // between the lines and the pill's rim, above and below
PfxMgr* Manager() {
    return GameMgr::Inst ? GameMgr::Inst->PfxMgr : nullptr;
}
}  // namespace

void ToastPfx::OnEnter(const PfxInfo& info) {
    MessagePfx::OnEnter(info);
    FitToText();
    _pfxInfo = info;
    _type = info.arg0;
    if (_type == 0)
        if (PfxMgr* mgr = Manager()) mgr->AddToastPfx(this);
    engine::Node* node = GetNode();
    auto* group = node->GetComponent<engine::CanvasGroup>();
    // The fade of an earlier run leaves the alpha at 0.
    if (group) group->alpha = 1;
    engine::Tweens::Kill(static_cast<const void*>(this));
    engine::Tweens::KillTarget(node);
    auto sequence = engine::Tweens::MakeSequence();
    sequence->SetId(static_cast<const void*>(this));
    sequence->SetTarget(node);
    // The steps add up to 0.1 + 0.15 + 1 + 0.35 = 1.6 s; the fade starts with the rise and ends
    // 0.1 s before it.
    sequence->Append(engine::Tweens::Scale(node, engine::Vec3{1.2f, 1.2f, 1}, 0.1f));
    sequence->Append(engine::Tweens::Scale(node, engine::Vec3{1, 1, 1}, 0.15f));
    sequence->AppendInterval(1);
    sequence->Append(engine::Tweens::LocalMoveY(node, 400, 0.35f));
    if (group) sequence->Join(engine::UiTweens::Fade(group, 0, 0.25f));
    sequence->AppendCallback([this] { ClearToast(); });
}

void ToastPfx::FitToText() {
    if (!_message) return;
    auto* box = _message->rectTransform();
    engine::Node* bg = GetNode()->FindChild("Bg");
    auto* pill = bg ? bg->GetComponent<engine::RectTransform>() : nullptr;
    if (!box || !pill) return;
    // The text wraps at its box's width; the box and the pill grow with its lines, never below their own size.
    if (_boxHeight < 0) {
        // Kept from the first use, so a reused toast can shrink back after a long text.
        _boxHeight = box->sizeDelta().y;
        _pillHeight = pill->sizeDelta().y;
    }
    const float lines = _message->GetPreferredValues(_message->text).y;
    const float height = std::max(_boxHeight, std::ceil(lines));
    box->SetSizeDelta({box->sizeDelta().x, height});
    pill->SetSizeDelta({pill->sizeDelta().x, std::max(_pillHeight, height + 2 * kPadding)});
    if (auto* root = GetNode()->GetComponent<engine::RectTransform>())
        root->SetSizeDelta({root->sizeDelta().x, pill->sizeDelta().y});
}

void ToastPfx::OnExit() {
    if (_type == 0)
        if (PfxMgr* mgr = Manager()) mgr->RemoveToastPfx(this);
    MessagePfx::OnExit();
}

void ToastPfx::ClearToast() {
    engine::Tweens::Kill(static_cast<const void*>(this));
    if (!_pfxInfo) return;
    const PfxInfo info = *_pfxInfo;
    // Cleared before recycling, so a second ClearToast for the same showing returns above.
    _pfxInfo.reset();
    if (PfxMgr* mgr = Manager()) mgr->RecyclePfx(info);
}

}  // namespace game
