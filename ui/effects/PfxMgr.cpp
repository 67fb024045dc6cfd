/*
 * Turns calls from the game into effect requests and starts them. Most Show overloads fill a
 * PfxInfo through Build and pass it to the Show that takes a whole request. Toasts and flying
 * crumbs instead call CreatePfx and then the script's OnEnter themselves; toastPfx remembers the
 * current toast so that the next one can clear it. The static Play helpers reach the manager
 * through GameMgr and do nothing when there is none. Init has to run first, as it registers the
 * templates.
 */
#include "ui/effects/PfxMgr.h"

#include <algorithm>
#include <cmath>

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/MathUtils.h"
#include "core/Messager.h"
#include "core/bundles/AssetBundleMgr.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/assets/Template.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Scene.h"
#include "engine/tween/Tweens.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "play/effects/CrumbsFlyPfx.h"
#include "ui/effects/PfxDefine.h"
#include "ui/effects/ToastPfx.h"
#include "ui/shell/UIMgr.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PfxMgr);

using engine::Vec3;

namespace {
// Null when GameMgr has no instance or holds no manager yet, so callers must check the result.
PfxMgr* Current() {
    return GameMgr::Inst ? GameMgr::Inst->PfxMgr : nullptr;
}
}  // namespace

// Runs Init before returning, so the caller never receives a manager without its effect paths.
PfxMgr* PfxMgr::Create(engine::Node* go) {
    auto* mgr = go->AddComponent<PfxMgr>();
    mgr->Init();
    return mgr;
}

void PfxMgr::Init() {
    // Installed before any effect is loaded, so that assets decoded from here on can arrive in
    // Load as ready templates.
    engine::Template::InstallAssetSupport();
    engine::Node* canvas = GetScene()->Find(UIMgr::UICanvasRoot);
    InitInternal(canvas, canvas);
    for (const auto& [type, path] : PfxDefine::PfxAssets()) AddDesc(static_cast<int>(type), path);
}

// Destroy comes last because the steps before it still work on this component's members.
void PfxMgr::Release() {
    ReleaseInternal();
    toastPfx.Reset();
    Destroy();
}

// A type is recycled only if it is listed in _needJoinPool and the base check agrees; the base is
// not asked about unlisted types.
bool PfxMgr::CheckRecycleCondition(int pfxType) const {
    return std::find(_needJoinPool.begin(), _needJoinPool.end(), static_cast<PfxType>(pfxType)) !=
               _needJoinPool.end() &&
           AbstractPfxManager::CheckRecycleCondition(pfxType);
}

// Gives a new node for the path, or null when the asset can't be loaded. The requested parent is
// ignored here.
engine::Node* PfxMgr::Load(const std::string& path, engine::Node* /*parent*/) {
    // The bundle reference taken here is kept for the rest of the run.
    auto asset = AssetBundleMgr::LoadBundle<engine::Asset>(path);
    if (!asset) return nullptr;
    if (auto* tpl = dynamic_cast<const engine::Template*>(asset.get())) return tpl->Instantiate(*GetScene());
    // Decoded before the template layer was installed: made from its text under the UI root (the core
    // attaches it where it belongs, keeping its world placement).
    engine::Node* root = UIParent() ? UIParent() : GetNode();
    return engine::TemplateInstantiator::Instantiate(*asset, root);
}

// Null without a UIMgr; a request whose parent stays null goes under the manager's default root.
engine::Node* PfxMgr::LayerNode(const BaseUILayer& layer) {
    return UIMgr::Inst ? UIMgr::Inst->GetLayerTransform(layer) : nullptr;
}

// Common part of the Show overloads. Target position and both scales keep their "not set"
// defaults, so an overload that needs movement or scaling must fill them in afterwards. A null
// parent becomes the PlayEffect layer.
PfxInfo PfxMgr::Build(PfxType type, Vec3 originPos, engine::Node* parent, PfxArg arg1, int arg0, float duration,
                      float stay, float delay, float delayDestroy, OnFinish onFinish) const {
    PfxInfo info(type);
    info.OriginPos = originPos;
    info.Parent = parent ? parent : LayerNode(UILayer::PlayEffect);
    info.arg1 = std::move(arg1);
    info.arg0 = arg0;
    info.Duration = duration;
    info.StayTime = stay;
    info.DelayTime = delay;
    info.DelayDestroy = delayDestroy;
    info.OnFinish = std::move(onFinish);
    return info;
}

void PfxMgr::Show(PfxType type, Vec3 originPos, Vec3 targetPos, PfxArg arg1, int arg0, float duration, float stay,
                  float delay, float delayDestroy, OnFinish onFinish, engine::Node* parent) {
    PfxInfo info =
        Build(type, originPos, parent, std::move(arg1), arg0, duration, stay, delay, delayDestroy, std::move(onFinish));
    info.TargetPos = targetPos;
    Show(std::move(info));
}

PfxInfo PfxMgr::Show(PfxType type, Vec3 originPos, PfxArg arg1, int arg0, float duration, float stay, float delay,
                     float delayDestroy, engine::Node* parent, OnFinish onFinish) {
    PfxInfo info =
        Build(type, originPos, parent, std::move(arg1), arg0, duration, stay, delay, delayDestroy, std::move(onFinish));
    // The request is kept, not moved away, because it is returned: its Id lets the caller refer to
    // this effect later.
    Show(info);
    return info;
}

void PfxMgr::Show(PfxType type, Vec3 originPos, const BaseUILayer& uiLayer, PfxArg arg1, int arg0, float duration,
                  float stay, float delay, float delayDestroy, engine::Node* parent, OnFinish onFinish) {
    // An explicit parent wins over the layer. The layer is resolved here, since Build would turn a
    // null parent into PlayEffect.
    Show(type, originPos, std::move(arg1), arg0, duration, stay, delay, delayDestroy,
         parent ? parent : LayerNode(uiLayer), std::move(onFinish));
}

void PfxMgr::Show(PfxType type, Vec3 originPos, Vec3 targetPos, Vec3 originScale, Vec3 targetScale, PfxArg arg1,
                  int arg0, float duration, float stay, float delay, float delayDestroy, OnFinish onFinish,
                  engine::Node* parent) {
    PfxInfo info =
        Build(type, originPos, parent, std::move(arg1), arg0, duration, stay, delay, delayDestroy, std::move(onFinish));
    info.TargetPos = targetPos;
    info.OriginScale = originScale;
    info.TargetScale = targetScale;
    Show(std::move(info));
}

void PfxMgr::Show(PfxType type, Vec3 originPos, Vec3 targetPos, engine::Node* parent, OnFinish onFinish) {
    PfxInfo info = Build(type, originPos, parent);
    info.TargetPos = targetPos;
    info.OnFinish = std::move(onFinish);
    Show(std::move(info));
}

void PfxMgr::Show(PfxType type, PfxArg arg1, int arg0, float duration, float stay, float delay, float delayDestroy) {
    // At the origin: the middle of the screen (the world origin here is its lower-left corner).
    const Vec3 origin = UIParent() ? UIParent()->Position() : Vec3{};
    // Both nulls matter: the parent falls back to the PlayEffect layer and no finish callback is
    // set.
    Show(type, origin, std::move(arg1), arg0, duration, stay, delay, delayDestroy, nullptr, nullptr);
}

ToastPfx* PfxMgr::TrackedToast() const {
    return toastPfx.GetLive();
}

// Shows one toast at a time: the old one is cleared and forgotten before the new one is created.
void PfxMgr::ShowToast(const std::string& text) {
    if (ToastPfx* old = TrackedToast()) old->ClearToast();
    toastPfx.Reset();
    PfxInfo info(PfxType::Toast);
    info.arg0 = 0;
    info.arg1 = text;
    info.Parent = LayerNode(UILayer::Effect);
    // The world origin here is the screen's lower-left corner; a toast belongs in the middle of the screen.
    if (engine::Node* root = UIParent()) info.OriginPos = root->Position();
    PfxBehaviour* created = CreatePfx(info);
    auto* toast = dynamic_cast<ToastPfx*>(created);
    // Stored before OnEnter, so the toast is already the tracked one while its script starts. The
    // cast gives null both for a failed creation and for another script type, and nothing is then
    // tracked.
    toastPfx = toast;
    if (!toast) return;
    toast->OnEnter(info);
}

void PfxMgr::HideToast() {
    if (ToastPfx* toast = TrackedToast()) toast->ClearToast();
}

void PfxMgr::AddToastPfx(ToastPfx* toast) {
    toastPfx = toast;
}

void PfxMgr::RemoveToastPfx(ToastPfx* toast) {
    // Compares first, so a late call for an old toast does not drop the newer one that replaced
    // it.
    if (toastPfx.Get() == toast) toastPfx.Reset();
}

// Returns the request only when coins fly. In that case the count and callback travel inside it
// and AddCoin is not sent here. Otherwise AddCoin goes out at once, the callback follows, and the
// result is empty. A count of 0 is logged and ends the call without running the callback.
std::optional<PfxInfo> PfxMgr::DoAddStackOfCoins(int count, bool hasFlyAnim, engine::Node* from,
                                                 std::function<void()> callback, const BaseUILayer* uiLayer) {
    const BaseUILayer& layer = uiLayer ? *uiLayer : static_cast<const BaseUILayer&>(UILayer::Effect);
    if (count == 0) {
        D::Error("[PropsHandler] count is 0");
        return std::nullopt;
    }
    if (hasFlyAnim && from) {
        return Show(PfxType::CoinCollect, from->Position(), PfxArg(std::move(callback)), count, 0, 0, 0, 0,
                    LayerNode(layer), nullptr);
    }
    // A flight without a start node is reported, but the coins are still added by the direct way
    // below.
    if (hasFlyAnim) D::Error("[PropsHandler] isAnim true but from is null");
    Messager::Dispatch<int>(MessageCmd::AddCoin, count);
    if (callback) callback();
    return std::nullopt;
}

void PfxMgr::PlayBoxItemCollectPfx(CollectItemType boxItemType, Vec3 pos, Vec3 scale) {
    PfxMgr* mgr = Current();
    if (!mgr) return;
    // Items other than Bonus stay where they are, as target and start are equal; a Bonus flies to
    // the coin counter. The item type reaches the script as arg0.
    Vec3 target = pos;
    if (boxItemType == CollectItemType::Bonus) {
        engine::Node* counter = UIMgr::Inst ? UIMgr::Inst->QueryTransform(CoinFlyTransform) : nullptr;
        if (!counter) return;  // the registry has said that the counter is missing
        target = counter->Position();
    }
    mgr->Show(PfxType::BoxItemCollect, pos, target, scale, scale, {}, static_cast<int>(boxItemType), 0, 0, 0, 0);
}

void PfxMgr::PlayTokenCollectPfx(ButterFlySpectacle spectacle) {
    PfxMgr* mgr = Current();
    ButterflyDataMgr* data = ButterflyHandler::Data();
    if (!mgr || !data) return;
    // The follow-up waits for the effect's finish: the token message goes out first, then the
    // guide is tried, and the chrysalis progress is computed only if no guide was shown.
    mgr->Show(PfxType::TokenCollect, data->TokenStartPos, data->TokenEndPos, LayerNode(UILayer::Effect),
              [spectacle](PfxBehaviour*) {
                  Messager::Dispatch<>(MessageCmd::OnUpdateButterflyToken);
                  if (!ButterflyHandler::TryShowTokenGuide()) ButterflyHandler::CalculationChrysalisProgress(spectacle);
              });
}

// Moves the crumb along a curve with its own tween instead of going through Show, so this method
// must also arrange the recycling.
void PfxMgr::PlayCrumbsFlyPfx(Vec3 originPos, Vec3 targetPos, Vec3 scale, const std::string& letter, float flyTime) {
    PfxMgr* mgr = Current();
    if (!mgr) return;
    PfxInfo info(PfxType::CrumbsFlyDown);
    info.arg1 = letter;
    info.Parent = LayerNode(UILayer::PlayEffect);
    info.OriginPos = originPos;
    info.OriginScale = scale;
    PfxBehaviour* behaviour = mgr->CreatePfx(info);
    if (!behaviour) return;
    if (auto* crumb = dynamic_cast<CrumbsFlyPfx*>(behaviour)) crumb->OnEnter(info);
    // The control point: the chord turned by -145 degrees about the view axis, as long as the chord.
    const Vec3 chord = originPos - targetPos;
    // For a start of (0, 100) and a target of (0, 0) the chord is (0, 100). Turned, it is about
    // (57.4, -81.9), which puts the control point near (57.4, 18.1) and bends the fall to the
    // right.
    const float angle = -145.0f * engine::math::kDeg2Rad;
    Vec3 dir{chord.x * std::cos(angle) - chord.y * std::sin(angle),
             chord.x * std::sin(angle) + chord.y * std::cos(angle), chord.z};
    const float length = dir.Length();
    // When start and target coincide the direction stays zero, which avoids a division by zero and
    // leaves the control point at the start.
    dir = length > 1e-5f ? dir / length : Vec3{};
    const Vec3 control = originPos + dir * chord.Length();
    auto path = MathUtils::Bezier2Path(originPos, control, targetPos, 16);
    // The manager may be destroyed during the flight, so the callback holds a handle and recycles
    // only if it is still alive. The captured copy of the request keeps the same Id.
    engine::Handle<PfxMgr> owner(mgr);
    engine::Tweens::PathMove(behaviour->GetNode(), std::move(path), flyTime)->OnComplete([owner, info] {
        if (PfxMgr* m = owner.GetLive()) m->RecyclePfx(info);
    });
}

}  // namespace game
