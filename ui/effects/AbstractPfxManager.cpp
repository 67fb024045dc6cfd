/*
 * Runs effects as requests keyed by id. Show has CreatePfx take or load an instance and then
 * starts ShowRoutine, which ends in RecyclePfx; a looping effect, or one made through CreatePfx
 * alone, lasts until RecyclePfx or ReleaseInternal ends it. _showingPfx decides whether a request
 * is still live, _routines holds what must be stopped with it, and _pfxPool keeps parked instances
 * by type. Instances are held by handle because they can die with their parent. InitInternal and
 * AddDesc belong before the first request, since roots and paths come from them.
 */
#include "ui/effects/AbstractPfxManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LineRenderer.h"

namespace game {

using engine::Vec3;

namespace {
// The effect core reports to the platform's error log directly, with the type as a number.
void PlatformError(const char* format, int pfxType) {
    // Only the first {0} is replaced, and the 3 is its length: type 7 turns "Pfx {0} preload
    // failed" into "Pfx 7 preload failed".
    std::string text(format);
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(pfxType));
    engine::Log::Error(text);
}

// Sorting order for every renderer under the node that is active now.
void SortRenderers(engine::Node* node, int order) {
    // An inactive node ends the walk, so its whole subtree keeps its present orders.
    if (!node->ActiveInHierarchy()) return;
    for (size_t i = 0; i < node->ComponentCount(); ++i) {
        engine::Component* c = node->ComponentAt(i);
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* p = dynamic_cast<engine::ParticleSystemRenderer*>(c)) p->sortingOrder = order;
        if (auto* l = dynamic_cast<engine::LineRenderer*>(c)) l->sortingOrder = order;
    }
    for (size_t i = 0; i < node->ChildCount(); ++i) SortRenderers(node->Child(i), order);
}
// The template's own particles (those that play on their own) start afresh with every showing: a pooled
// instance would otherwise keep the run it ended with.
void RestartParticles(engine::Node* node) {
    std::vector<engine::ParticleSystem*> systems;
    node->GetComponentsInChildren(systems, false);
    for (engine::ParticleSystem* ps : systems) {
        // Systems not set to play on awake are left alone, as something else decides when they
        // start.
        if (!ps->playOnAwake) continue;
        ps->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        ps->Play(false);
    }
}
}  // namespace

AbstractPfxManager::AbstractPfxManager() {
    _assetDict.reserve(30);
    _showingPfx.reserve(10);
    _routines.reserve(10);
    _pfxPool.reserve(30);
}

void AbstractPfxManager::InitInternal(engine::Node* uiParent, engine::Node* worldParent) {
    _uiParent = uiParent;
    _worldParent = worldParent;
}

void AbstractPfxManager::AddDesc(int pfxType, const std::string& assetPath) {
    _assetDict.emplace(pfxType, assetPath);
}

size_t AbstractPfxManager::PooledCount(int pfxType) const {
    auto it = _pfxPool.find(pfxType);
    if (it == _pfxPool.end()) return 0;
    // Handles of destroyed instances stay in the stack until PopPooled meets them, so its size
    // alone could count too many.
    return static_cast<size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const auto& h) { return h.GetLive() != nullptr; }));
}

// Null covers both ways a request can be over: its id was recycled, or its instance was destroyed
// while still registered.
PfxBehaviour* AbstractPfxManager::LiveBehaviour(uint32_t id) const {
    auto it = _showingPfx.find(id);
    return it == _showingPfx.end() ? nullptr : it->second.behaviour.GetLive();
}

PfxBehaviour* AbstractPfxManager::BehaviourOf(engine::Node* instance, int pfxType) {
    if (auto* b = instance->GetComponent<PfxBehaviour>()) return b;
    // A template must carry its script on the root; without one nothing could end the effect.
    PlatformError("[AbstractPfxManager] Pfx {0} template has no PfxBehaviour on its root", pfxType);
    instance->Destroy();
    return nullptr;
}

// Takes the instance parked last and drops the dead handles it passes on the way; null tells
// CreatePfx to load a new one.
PfxBehaviour* AbstractPfxManager::PopPooled(int pfxType) {
    auto it = _pfxPool.find(pfxType);
    if (it == _pfxPool.end()) return nullptr;
    auto& stack = it->second;
    // A parked instance whose parent went away went with it.
    while (!stack.empty()) {
        PfxBehaviour* b = stack.back().GetLive();
        stack.pop_back();
        if (b) return b;
    }
    return nullptr;
}

PfxBehaviour* AbstractPfxManager::CreatePfx(PfxInfo& info) {
    PfxBehaviour* behaviour = PopPooled(info.PfxType);
    if (!behaviour) {
        auto path = _assetDict.find(info.PfxType);
        if (path == _assetDict.end()) {
            PlatformError("[AbstractPfxManager] Pfx {0} asset path is null", info.PfxType);
            return nullptr;
        }
        engine::Node* instance = Load(path->second, info.Parent.GetLive());
        if (!instance) {
            PlatformError("[AbstractPfxManager] Loading pfx {0} failed", info.PfxType);
            return nullptr;
        }
        behaviour = BehaviourOf(instance, info.PfxType);
        if (!behaviour) return nullptr;
    }
    engine::Node* node = behaviour->GetNode();
    // The template can turn a request into a world effect but not back. This has to precede the
    // choice of root below.
    if (behaviour->IsWorld) info.IsWorld = true;
    engine::Node* root = info.IsWorld ? _worldParent.GetLive() : _uiParent.GetLive();
    // A request without a live parent goes under the root, and info records it so that later users
    // of the request see the real parent.
    if (!info.Parent.GetLive()) info.Parent = root;
    node->SetParent(info.Parent.GetLive(), true);
    // Depth comes from the root whatever the request asked for; only its x and y count.
    if (root) info.OriginPos.z = root->Position().z;
    node->SetPosition(info.OriginPos);

    behaviour->ApplyPlacement(info);
    // InvalidScale marks a request that gave no scale. Setting 1 explicitly also clears the scale
    // a reused instance ended its last run with.
    if (PfxInfo::Equal(info.OriginScale, PfxInfo::InvalidScale))
        node->SetLocalScale({1, 1, 1});
    else
        node->SetLocalScale({info.OriginScale.x, info.OriginScale.y, 1});
    // A rotation of -1 or less means none was asked for, and the node's rotation is not touched
    // here.
    if (info.Rotation > -1) node->SetLocalRotationZ(info.Rotation);
    // A parked instance is still inactive here, so it keeps the orders it was first given.
    if (info.SoringOrder > 0) SortRenderers(node, info.SoringOrder);

    node->SetActive(true);
    RestartParticles(node);
    _showingPfx[info.Id] = Live{behaviour, false};
    return behaviour;
}

void AbstractPfxManager::Show(PfxInfo info) {
    PfxBehaviour* behaviour = CreatePfx(info);
    if (!behaviour) return;
    behaviour->ApplyTimings(info);
    // The id is copied first because info is moved into the routine on the next line.
    const uint32_t id = info.Id;
    const engine::RoutineId routine = StartRoutine(ShowRoutine(std::move(info), behaviour));
    // Kept even when the routine already ran to its end; recycling drops it.
    if (IsShowing(id) || routine != 0) _routines[id] = routine;
}

void AbstractPfxManager::StartTweens(const PfxInfo& r, engine::Node* node) {
    // -1 repeats without end, 1 plays once.
    const int loops = r.IsLoop ? -1 : 1;
    // A target of exactly (0, 0, 0) stands for no move. x and y get separate tweens so that each
    // can follow its own curve; a curve with keys takes precedence over the named ease.
    if (!PfxInfo::Equal(r.TargetPos, {0, 0, 0})) {
        auto x = engine::Tweens::MoveX(node, r.TargetPos.x, r.Duration);
        if (r.CurveX.HasKeys())
            x->SetEase(r.CurveX);
        else
            x->SetEase(r.EaseX);
        x->SetLoops(loops, r.LoopType);
        auto y = engine::Tweens::MoveY(node, r.TargetPos.y, r.Duration);
        if (r.CurveY.HasKeys())
            y->SetEase(r.CurveY);
        else
            y->SetEase(r.EaseY);
        y->SetLoops(loops, r.LoopType);
    }
    if (!PfxInfo::Equal(r.TargetScale, PfxInfo::InvalidScale)) {
        const Vec3 scale{r.TargetScale.x, r.TargetScale.y, 1};
        engine::Tweens::Scale(node, scale, r.Duration)->SetLoops(loops, r.LoopType);
    }
}

// Every step checks that the request is still live: a hook or callback may have recycled it (and a pooled
// instance may already serve another request), and the instance may have died with its parent.
engine::Routine AbstractPfxManager::ShowRoutine(PfxInfo r, engine::Handle<PfxBehaviour> handle) {
    // With a delay of 0.5 s, a stay of 0.2, a duration of 1 and a DelayDestroy of 0.3, OnEnter
    // runs at about 0.5 s, the tweens start at 0.7, OnExit and OnFinish run at 1.7 and the
    // instance is recycled at 2.0.
    const uint32_t id = r.Id;
    if (r.DelayTime > 0) {
        handle->GetNode()->SetActive(false);
        engine::WaitSeconds delay(r.DelayTime);
        co_await delay;
        if (!LiveBehaviour(id)) co_return;
        handle->GetNode()->SetActive(true);
    }
    // Set before the hook, so that a RecyclePfx called from inside OnEnter still runs OnExit.
    _showingPfx[id].entered = true;
    handle->OnEnter(r);
    if (r.StayTime > 0) {
        engine::WaitSeconds stay(r.StayTime);
        co_await stay;
    }
    // This check also covers a stay of zero, where OnEnter itself may have ended the request.
    if (!LiveBehaviour(id)) co_return;
    StartTweens(r, handle->GetNode());
    // A loop leaves the routine here but stays registered, without OnExit or OnFinish; RecyclePfx
    // later runs the exit hook.
    if (r.IsLoop) {
        _loopPfx.push_back(id);
        co_return;
    }
    if (r.Duration > 0) {
        engine::WaitSeconds duration(r.Duration);
        co_await duration;
    } else {
        // Even with no duration the effect lasts until the next frame before it exits.
        co_await engine::NextFrame();
    }
    if (!LiveBehaviour(id)) co_return;
    // Cleared before the hook, so that a RecyclePfx from inside OnExit does not run it a second
    // time.
    _showingPfx[id].entered = false;
    handle->OnExit();
    if (r.OnFinish && LiveBehaviour(id)) r.OnFinish(handle.Get());
    if (r.DelayDestroy > 0) {
        engine::WaitSeconds linger(r.DelayDestroy);
        co_await linger;
    }
    // This routine is ending by itself: it is not stopped from inside.
    _routines.erase(id);
    RecyclePfx(r);
}

void AbstractPfxManager::RecyclePfx(const PfxInfo& info) {
    if (auto it = _routines.find(info.Id); it != _routines.end()) {
        const engine::RoutineId routine = it->second;
        _routines.erase(it);
        if (routine != 0) StopRoutine(routine);
    }
    auto live = _showingPfx.find(info.Id);
    if (live == _showingPfx.end()) return;
    // The entry is copied and erased before OnExit runs, so a nested RecyclePfx for the same id
    // finds nothing and returns.
    const Live entry = live->second;
    _showingPfx.erase(live);
    if (auto loop = std::find(_loopPfx.begin(), _loopPfx.end(), info.Id); loop != _loopPfx.end()) _loopPfx.erase(loop);
    PfxBehaviour* behaviour = entry.behaviour.GetLive();
    if (!behaviour) return;
    // An effect cut short still ends its script, so nothing it subscribed to outlives it.
    if (entry.entered) behaviour->OnExit();
    // The hook may have destroyed the instance, so the handle is asked again before the node is
    // used.
    if (!entry.behaviour.GetLive()) return;
    if (CheckRecycleCondition(info.PfxType)) {
        // Tweens left running would go on moving the node after it was handed to another request.
        engine::Tweens::KillTarget(behaviour->GetNode());
        Park(info.PfxType, behaviour);
    } else {
        behaviour->GetNode()->Destroy();
    }
}

void AbstractPfxManager::Park(int pfxType, PfxBehaviour* behaviour) {
    behaviour->GetNode()->SetActive(false);
    auto& stack = _pfxPool[pfxType];
    if (stack.capacity() == 0) stack.reserve(5);
    // One instance serves one request at a time: it is parked once.
    for (const auto& parked : stack)
        if (parked.Get() == behaviour) return;
    stack.emplace_back(behaviour);
}

void AbstractPfxManager::PreloadPfx(int pfxType, int num, bool isWorld) {
    auto path = _assetDict.find(pfxType);
    if (path == _assetDict.end()) {
        PlatformError("[AbstractPfxManager] Pfx {0} preload failed", pfxType);
        return;
    }
    auto& stack = _pfxPool[pfxType];
    if (num > 0 && stack.capacity() < static_cast<size_t>(num)) stack.reserve(static_cast<size_t>(num));
    engine::Node* root = isWorld ? _worldParent.GetLive() : _uiParent.GetLive();
    // num is the size the stack should reach, not how many to add: with two handles parked and num
    // 5, i runs from 2 to 4 and three instances are loaded.
    for (int i = static_cast<int>(stack.size()); i < num; ++i) {
        engine::Node* instance = Load(path->second, root);
        if (!instance) {
            PlatformError("[AbstractPfxManager] Loading pfx {0} failed", pfxType);
            return;
        }
        PfxBehaviour* behaviour = BehaviourOf(instance, pfxType);
        if (!behaviour) return;
        instance->SetParent(root, true);
        instance->SetActive(false);
        stack.emplace_back(behaviour);
    }
}

void AbstractPfxManager::ReleaseInternal() {
    _uiParent.Reset();
    _worldParent.Reset();
    _assetDict.clear();
    _routines.clear();
    // Routines stop before the nodes go, so no suspended ShowRoutine wakes up to a cleared table.
    StopAllRoutines();
    for (auto& [id, live] : _showingPfx)
        if (PfxBehaviour* b = live.behaviour.GetLive()) b->GetNode()->Destroy();
    _showingPfx.clear();
    _loopPfx.clear();
    for (auto& [type, stack] : _pfxPool)
        for (auto& parked : stack)
            if (PfxBehaviour* b = parked.GetLive()) b->GetNode()->Destroy();
    _pfxPool.clear();
}

// Only the routine ids are dropped here; destroying the instances is left to ReleaseInternal.
void AbstractPfxManager::OnDestroy() {
    _routines.clear();
}

}  // namespace game
