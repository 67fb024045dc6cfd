/*
 * The bar and its text follow ButterflyHandler's numbers for one scene. SetChrysalisProgress and
 * the hatch message set them at once through UpdateChrysalisState, while the progress message
 * tweens the bar and asks for a hatch check at the end. Messages arrive only between AddEvent and
 * RemoveEvent, which the owner has to call. ButterflyDataMgr's playing flag is raised for the
 * length of the tween.
 */
#include "meta/butterfly/ButterflyChrysalisProgress.h"

#include "core/D.h"
#include "core/Messager.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/butterfly/ButterflyHandler.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyChrysalisProgress);
ENGINE_REGISTER_COMPONENT(ButterflyStarRating);

namespace {
// The constant's value is not used; initialising it is what registers the template fields when the
// program loads.
const bool kFields = [] {
    engine::TemplateFields::Register<ButterflyChrysalisProgress>(
        [](ButterflyChrysalisProgress& b, engine::TemplateFieldVisitor& v) {
            v.Ref("SliderProgress", b.SliderProgress);
            v.Ref("TextProgress", b.TextProgress);
        });
    engine::TemplateFields::Register<ButterflyStarRating>(
        [](ButterflyStarRating& b, engine::TemplateFieldVisitor& v) { v.NodeField("ObjStar", b.ObjStar); });
    return true;
}();
}  // namespace

void ButterflyChrysalisProgress::AddEvent() {
    if (_subscribed) return;
    Messager::Add(MessageCmd::OnHatchedButterfly, this, &ButterflyChrysalisProgress::UpdateChrysalisState);
    Messager::Add(MessageCmd::OnAddChrysalisProgress, this, &ButterflyChrysalisProgress::AddChrysalisProgress);
    _subscribed = true;
}

void ButterflyChrysalisProgress::RemoveEvent() {
    if (!_subscribed) return;
    Messager::Remove(MessageCmd::OnHatchedButterfly, this, &ButterflyChrysalisProgress::UpdateChrysalisState);
    Messager::Remove(MessageCmd::OnAddChrysalisProgress, this, &ButterflyChrysalisProgress::AddChrysalisProgress);
    _subscribed = false;
}

void ButterflyChrysalisProgress::SetChrysalisProgress(ButterFlySpectacle spectacle) {
    _spectacle = spectacle;
    // A newly set scene starts with the playing flag down, whatever an earlier raise left behind.
    if (ButterflyDataMgr* data = ButterflyHandler::Data()) data->UpdateIsPlayingAniState(false);
    UpdateChrysalisState();
}

void ButterflyChrysalisProgress::UpdateChrysalisState() {
    if (SliderProgress) SliderProgress->SetValueWithoutNotify(ButterflyHandler::GetChrysalisProgress(_spectacle));
    if (TextProgress) TextProgress->SetText(ButterflyHandler::GetChrysalisProgressStr(_spectacle));
    // Once the scene is complete the bar stays only when every butterfly is owned (chrysalises pay tokens).
    const bool shown = !ButterflyHandler::IsHatchedAllButterFly(_spectacle) ||
                       (ButterflyHandler::IsHatchedAllButterFly(ButterFlySpectacle::None) &&
                        ButterflyHandler::IsHatchedAllButterFly(ButterFlySpectacle::First));
    // This switches the component's own node. Hiding it does not unsubscribe, as that is left to
    // RemoveEvent.
    if (GetNode()->ActiveSelf() != shown) GetNode()->SetActive(shown);
}

void ButterflyChrysalisProgress::AddChrysalisProgress(float progress) {
    if (TextProgress) TextProgress->SetText(ButterflyHandler::GetChrysalisProgressStr(_spectacle));
    if (!SliderProgress) return;
    // A raise has to end above the bar's present value. With the bar at 0.6, a progress of 0.4 is
    // logged and set directly, with no tween and so no hatch check.
    if (progress <= SliderProgress->value()) {
        D::Error("进度条状态未匹配上...");
        SliderProgress->SetValueWithoutNotify(progress);
        return;
    }
    ButterflyDataMgr* data = ButterflyHandler::Data();
    if (data) data->UpdateIsPlayingAniState(true);
    // Two tweens must not drive one slider. The new one starts from wherever the bar stands, so a
    // raise to 0.8 that comes while the bar passes 0.4 goes on from 0.4.
    engine::Tweens::KillAndReset(_tween);
    auto tween = engine::UiTweens::SliderValue(SliderProgress, progress, TimeProgress);
    // The callback gets a copy, so the hatch check is for the scene that was raised even if
    // _spectacle changes during the tween.
    const ButterFlySpectacle spectacle = _spectacle;
    tween->OnComplete([spectacle] {
        if (ButterflyDataMgr* d = ButterflyHandler::Data()) d->UpdateIsPlayingAniState(false);
        ButterflyHandler::CheckHaveCanHatchButterFly(spectacle, HatchDelay);
    });
    _tween = tween;
}

void ButterflyStarRating::SetStarRating(bool isCollect) {
    if (ObjStar) ObjStar->SetActive(isCollect);
}

// The clip sits on this node, not on ObjStar, so the star has to be switched on separately before
// it plays.
void ButterflyStarRating::PlayCollectStarAni() {
    if (ObjStar) ObjStar->SetActive(true);
    if (auto* clip = GetNode()->GetComponent<engine::ClipAnimation>()) clip->Play(CollectStarAniName);
}

}  // namespace game
