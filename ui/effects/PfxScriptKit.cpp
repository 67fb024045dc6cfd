/*
 * Helpers for effect scripts: they read and write node lists and curves in templates, split and
 * land coins at the counter, and match particle sorting to a page. Node lists are read in two
 * steps, with the paths taken from the JSON at once and resolved to nodes later through the
 * reader. CoinTarget gives a flight its goal, Share splits the amount and CoinArrived handles one
 * landing, while NoFlight is the way out without a goal. The class holds no state of its own.
 */
#include "ui/effects/PfxScriptKit.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "core/GameMgr.h"
#include "core/Messager.h"
#include "core/sound/SoundMgr.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/ui/Canvas.h"
#include "ui/effects/PfxMgr.h"
#include "ui/shell/UIMgr.h"

namespace game {

void PfxScriptKit::ReadNodes(const engine::TemplateReader& r, std::string_view key, engine::Node* root,
                             std::vector<engine::Node*>& out) {
    out.clear();
    const auto& raw = r.Raw();
    auto it = raw.find(std::string(key));
    if (it == raw.end()) return;
    if (!it->is_array()) {
        r.Error(std::string(key) + " is not a list of nodes");
        return;
    }
    // The paths are shared with the deferred step below, which can run after this call has
    // returned. `out` is captured by reference, so the caller's list must live until then.
    auto paths = std::make_shared<std::vector<std::string>>();
    for (const auto& entry : *it) {
        if (entry.is_string())
            paths->push_back(entry.get<std::string>());
        else if (entry.is_object() && entry.contains("node") && entry["node"].is_string())
            paths->push_back(entry["node"].get<std::string>());
        else
            r.Error(std::string(key) + " has an entry that is not a node");
    }
    engine::Handle<engine::Node> owner(root);
    const std::string name(key);
    r.Later([paths, owner, &out, name] {
        engine::Node* base = owner.Get();
        out.clear();
        for (const std::string& path : *paths) {
            engine::Node* n = base ? (path.empty() ? base : base->Find(path)) : nullptr;
            if (!n) {
                std::string message = "[Template] ";
                message.append(name).append(" names ").append(path).append(", which is not in the template");
                engine::Log::Error(message);
            }
            // An unresolved path still adds a null, so positions in the list keep matching the
            // collected paths.
            out.push_back(n);
        }
    });
}

void PfxScriptKit::WriteNodes(engine::TemplateWriter& w, std::string_view key,
                              const std::vector<engine::Node*>& nodes) {
    // Null nodes and nodes with no path relative to the template are left out.
    std::vector<std::string> paths;
    for (engine::Node* n : nodes)
        if (auto path = n ? w.RelativePath(n) : std::nullopt) paths.push_back(*path);
    w.Strings(key, paths);
}

void PfxScriptKit::ReadCurve(const engine::TemplateReader& r, std::string_view key, engine::AnimationCurve& curve) {
    const auto& raw = r.Raw();
    auto it = raw.find(std::string(key));
    if (it == raw.end()) return;
    // Either the curve's own form or flat groups of four numbers (time, value, in, out), as written below.
    if (it->is_array() && !it->empty() && it->front().is_number() && it->size() % 4 == 0) {
        std::vector<engine::Keyframe> keys;
        for (size_t i = 0; i + 3 < it->size(); i += 4) {
            if (!(*it)[i].is_number() || !(*it)[i + 1].is_number() || !(*it)[i + 2].is_number() ||
                !(*it)[i + 3].is_number()) {
                r.Error("bad curve " + std::string(key));
                return;
            }
            keys.push_back({(*it)[i].get<float>(), (*it)[i + 1].get<float>(), (*it)[i + 2].get<float>(),
                            (*it)[i + 3].get<float>()});
        }
        // Assigned only once all the numbers have been checked, so a bad entry leaves the curve as
        // it was.
        curve = engine::AnimationCurve(keys);
        return;
    }
    if (!curve.FromJson(*it)) r.Error("bad curve " + std::string(key));
}

void PfxScriptKit::WriteCurve(engine::TemplateWriter& w, std::string_view key, const engine::AnimationCurve& curve) {
    std::vector<float> flat;
    for (const auto& k : curve.Keys()) flat.insert(flat.end(), {k.time, k.value, k.inTangent, k.outTangent});
    // An empty curve writes no key, and ReadCurve then keeps whatever curve the caller had.
    if (!flat.empty()) w.Floats(key, flat);
}
engine::Node* PfxScriptKit::CoinTarget() {
    return UIMgr::Inst ? UIMgr::Inst->QueryTransform(PfxMgr::CoinFlyTransform) : nullptr;
}

void PfxScriptKit::NoFlight(const std::vector<engine::Node*>& items, std::function<void()>& callback) {
    for (engine::Node* item : items)
        if (item) item->SetActive(false);
    // Moved into a local before it runs, so the function stays alive even if the call destroys the
    // object that held it.
    if (auto done = std::move(callback)) done();
}

int PfxScriptKit::Share(int i, int count, int n) {
    if (n <= 0) return 0;
    // Ten coins over three items give 4, 3 and 3; two coins give 1, 1 and 0. The shares add up to
    // the count.
    return count / n + (i < count % n ? 1 : 0);
}

void PfxScriptKit::CoinArrived(engine::Node* coin, int share) {
    Messager::Dispatch<int>(MessageCmd::AddCoin, share);
    Messager::Dispatch<>(MessageCmd::CoinAnim);
    if (coin) coin->SetActive(false);
    PlaySound(AudioIndex::CoinAdd);
    Vibrate();
}

void PfxScriptKit::PlaySound(AudioIndex index) {
    PlayGameSound(index);
}

void PfxScriptKit::Vibrate() {
    if (GameMgr::Inst && GameMgr::Inst->VibrateMgr) GameMgr::Inst->VibrateMgr->PlayVibrate(AmplitudeType::Medium);
}

void PfxScriptKit::SortParticles(engine::Node* sorter, engine::Node* parent, bool includeInactive) {
    if (!sorter || !parent) return;
    auto* canvas = parent->GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    // Without a UI manager the default settings supply the layer name.
    const std::string& layer = UIMgr::Inst ? UIMgr::Inst->Settings.SortingLayerName : UISettings{}.SortingLayerName;
    std::vector<engine::ParticleSystemRenderer*> renderers;
    sorter->GetComponentsInChildren(renderers, includeInactive);
    for (auto* r : renderers) {
        r->sortingLayerName = layer;
        r->sortingOrder = canvas->sortingOrder;
    }
}

}  // namespace game
