#include "ui/effects/ToastPfx.h"

#include "core/GameMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "ui/effects/PfxMgr.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ToastPfx);

namespace {
PfxMgr* Manager() {
    return GameMgr::Inst ? GameMgr::Inst->PfxMgr : nullptr;
}
}  // namespace

void ToastPfx::OnEnter(const PfxInfo& info) {
    MessagePfx::OnEnter(info);
    _pfxInfo = info;
    _type = info.arg0;
    if (_type == 0)
        if (PfxMgr* mgr = Manager()) mgr->AddToastPfx(this);
    engine::Node* node = GetNode();
    auto* group = node->GetComponent<engine::CanvasGroup>();
    if (group) group->alpha = 1;
    engine::Tweens::Kill(static_cast<const void*>(this));
    engine::Tweens::KillTarget(node);
    auto sequence = engine::Tweens::MakeSequence();
    sequence->SetId(static_cast<const void*>(this));
    sequence->SetTarget(node);
    sequence->Append(engine::Tweens::Scale(node, engine::Vec3{1.2f, 1.2f, 1}, 0.1f));
    sequence->Append(engine::Tweens::Scale(node, engine::Vec3{1, 1, 1}, 0.15f));
    sequence->AppendInterval(1);
    sequence->Append(engine::Tweens::LocalMoveY(node, 400, 0.35f));
    if (group) sequence->Join(engine::UiTweens::Fade(group, 0, 0.25f));
    sequence->AppendCallback([this] { ClearToast(); });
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
    _pfxInfo.reset();
    if (PfxMgr* mgr = Manager()) mgr->RecyclePfx(info);
}

}  // namespace game
