#pragma once
// What the effect scripts share: lists of child nodes in their templates, the coin counter anchor, sounds and
// vibration as the scripts play them, and the coin shares of a flight.
#include <functional>
#include <string_view>
#include <vector>

#include "core/sound/AudioIndex.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/Node.h"
#include "engine/tween/AnimationCurve.h"

namespace game {

class PfxScriptKit {
public:
    // A template list of nodes below the script's own node (the template root): [{"node": "Coins/Coin1"}, ...]
    // or plain paths. Resolved once the tree is built; a path that does not resolve is reported.
    static void ReadNodes(const engine::TemplateReader& reader, std::string_view key, engine::Node* root,
                          std::vector<engine::Node*>& out);
    static void WriteNodes(engine::TemplateWriter& writer, std::string_view key,
                           const std::vector<engine::Node*>& nodes);
    template <class T>
    static void ReadComponents(const engine::TemplateReader& reader, std::string_view key, engine::Node* root,
                               std::vector<T*>& out) {
        auto nodes = std::make_shared<std::vector<engine::Node*>>();
        ReadNodes(reader, key, root, *nodes);
        reader.Later([nodes, &out] {
            out.clear();
            for (engine::Node* n : *nodes) out.push_back(n ? n->GetComponent<T>() : nullptr);
        });
    }
    template <class T>
    static void WriteComponents(engine::TemplateWriter& writer, std::string_view key, const std::vector<T*>& list) {
        std::vector<engine::Node*> nodes;
        for (T* c : list) nodes.push_back(c ? c->GetNode() : nullptr);
        WriteNodes(writer, key, nodes);
    }

    // A keyframed curve: the curve's own JSON form, or flat groups of four numbers (time, value, in, out).
    static void ReadCurve(const engine::TemplateReader& reader, std::string_view key, engine::AnimationCurve& curve);
    static void WriteCurve(engine::TemplateWriter& writer, std::string_view key, const engine::AnimationCurve& curve);

    // The coin counter's node ("CoinFlyTransform"); null, and reported by the registry, when none is there.
    static engine::Node* CoinTarget();
    // A flight with nowhere to land: its items stay hidden, but whoever waits for the flight is not left
    // waiting (the reward pages close only in that callback).
    static void NoFlight(const std::vector<engine::Node*>& items, std::function<void()>& callback);
    // Coin i of n carries count / n, and one more while i < count mod n.
    static int Share(int i, int count, int n);
    // A coin reached the counter: the display gains its share and the counter bounces.
    static void CoinArrived(engine::Node* coin, int share);
    // Particles of an effect sort with the page it flies over: when `parent` lies in a canvas, every particle
    // renderer below `sorter` takes the UI settings' sorting layer and that canvas's order.
    static void SortParticles(engine::Node* sorter, engine::Node* parent, bool includeInactive);
    // At volume 1 and pitch step 5, when there is a sound manager.
    static void PlaySound(AudioIndex index);
    static void Vibrate();
};

}  // namespace game
