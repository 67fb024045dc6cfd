/*
 * Turns JSON text into node trees and back again. Parse limits and checks the document, Load puts
 * a cache by asset path in front of it, and Instantiate runs a Builder over the checked tree,
 * while Save walks live nodes in the other direction. Building goes in phases: nodes and component
 * fields first, then the references and late setters queued on the way, then deactivation.
 * InstallAssetSupport connects the same parsing and building to the asset layer. The loader and
 * the cache are shared by the whole process.
 */
#include "engine/assets/Template.h"

#include <atomic>
#include <map>

#include "engine/assets/SpriteAsset.h"
#include "engine/assets/TemplateFields.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/object/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Save writes this number and Parse accepts nothing higher.
constexpr int kFormat = 1;
// Counted over the whole tree, not per parent.
constexpr size_t kMaxNodes = 20000;
// 8u << 20 is 8 * 1048576 = 8388608 bytes. Parse applies the limits to text from any source, and
// Load also passes maxBytes to its file read.
constexpr JsonLimits kLimits{8u << 20, 96};

Template::Loader& CurrentLoader() {
    static Template::Loader loader;
    return loader;
}
std::map<std::string, std::shared_ptr<Template>>& Cache() {
    static std::map<std::string, std::shared_ptr<Template>> cache;
    return cache;
}

// Builder indexes these arrays and reads floats without looking again, so both the length and the
// element types have to be settled here.
bool IsVec(const Json& v, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (const auto& x : v)
        if (!x.is_number()) return false;
    return true;
}

// Structure only; field values are checked as they are read.
bool CheckNode(const Json& n, const std::string& where, size_t& count, std::string* error) {
    // The prefix is the parent's path, since a node can fail before its own name is known. A bad
    // child of Root reports "/Root: ...", and a bad root reports just ": ...".
    auto fail = [&](const std::string& m) {
        if (error) *error = where + ": " + m;
        return false;
    };
    // The counter is shared by the whole recursion, so the 20001st node fails wherever it sits in
    // the tree.
    if (++count > kMaxNodes) return fail("more than " + std::to_string(kMaxNodes) + " nodes");
    if (!n.is_object()) return fail("a node must be an object");
    if (!n.contains("name") || !n["name"].is_string()) return fail("a node needs a string \"name\"");
    const std::string name = n["name"].get<std::string>();
    // References address nodes by names joined with '/', so a name with a slash in it could not be
    // told from two levels.
    if (name.find('/') != std::string::npos) return fail("node names cannot contain '/'");
    std::string here = where + "/" + name;
    if (n.contains("active") && !n["active"].is_boolean()) return fail("\"active\" must be true or false");
    for (const char* k : {"position", "scale"})
        if (n.contains(k) && !IsVec(n[k], 3)) return fail(std::string("\"") + k + "\" must be [x, y, z]");
    if (n.contains("rotation") && !n["rotation"].is_number()) return fail("\"rotation\" must be a number");
    // Every rect key is optional; Builder supplies a default for those left out.
    if (n.contains("rect")) {
        const Json& r = n["rect"];
        if (!r.is_object()) return fail("\"rect\" must be an object");
        for (const char* k : {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"})
            if (r.contains(k) && !IsVec(r[k], 2)) return fail(std::string("rect.") + k + " must be [x, y]");
    }
    if (n.contains("components")) {
        if (!n["components"].is_array()) return fail("\"components\" must be a list");
        for (const auto& c : n["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return fail("every component needs a string \"type\"");
            if (c.contains("fields") && !c["fields"].is_object()) return fail("component fields must be an object");
            if (c.contains("enabled") && !c["enabled"].is_boolean()) return fail("\"enabled\" must be true or false");
        }
    }
    if (n.contains("children")) {
        if (!n["children"].is_array()) return fail("\"children\" must be a list");
        for (const auto& child : n["children"])
            if (!CheckNode(child, here, count, error)) return false;
    }
    return true;
}

// Creates the tree from the top down and collects the work that must wait until all nodes exist.
// One Builder serves one Instantiate call, which runs the lists in the order deferred, after,
// inactive.
struct Builder {
    // Reference lookups, called with the new root. They wait because a field can name a node that
    // is built later.
    std::vector<std::function<void(Node*)>> deferred;
    // Setters that need the references above to be assigned first.
    std::vector<std::function<void()>> after;
    // Nodes marked inactive in the template, switched off as the very last step.
    std::vector<Node*> inactive;
    // The asset path, used here for messages.
    std::string path;

    // Relies on CheckNode having accepted the document: names, vectors and flags are read without
    // further tests. The where argument grows into a path such as "Root/Panel/Icon" that tells the
    // reader of a log message which node is meant.
    Node* Build(const Json& j, Scene& scene, Node* parent, const std::string& where) {
        Node* node =
            parent ? parent->CreateChild(j["name"].get<std::string>()) : scene.CreateNode(j["name"].get<std::string>());
        std::string here = where.empty() ? node->Name() : where + "/" + node->Name();
        if (j.contains("scale")) {
            const Json& s = j["scale"];
            node->SetLocalScale({s[0].get<float>(), s[1].get<float>(), s[2].get<float>()});
        }
        if (j.contains("rotation")) node->SetLocalRotationZ(j["rotation"].get<float>());
        if (j.contains("position")) {
            const Json& p = j["position"];
            node->SetLocalPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
        }
        // Comes after position, which for a saved rect node carries just the depth, with x and y
        // as 0.
        if (j.contains("rect")) {
            const Json& r = j["rect"];
            // A key left out gets a fixed default, not the component's current value: a rect with
            // nothing but a sizeDelta of [200, 50] is anchored and pivoted at the centre with no
            // offset.
            auto v2 = [&](const char* k, Vec2 d) {
                return r.contains(k) ? Vec2{r[k][0].get<float>(), r[k][1].get<float>()} : d;
            };
            auto* rt = node->GetOrAddComponent<RectTransform>();
            rt->SetAnchors(v2("anchorMin", {0.5f, 0.5f}), v2("anchorMax", {0.5f, 0.5f}));
            rt->SetPivot(v2("pivot", {0.5f, 0.5f}));
            rt->SetSizeDelta(v2("sizeDelta", {100, 100}));
            rt->SetAnchoredPosition(v2("anchoredPosition", {0, 0}));
        }
        if (j.contains("components")) {
            for (const auto& c : j["components"]) {
                std::string type = c["type"].get<std::string>();
                if (type == RectTransform::kClassName) continue;  // written as "rect"
                Component* comp = node->AddComponent(type);
                // An unknown type costs that one component; the rest of the node and its children
                // are still built.
                if (!comp) {
                    Log::Error("[Template] " + path + ": " + here + " has an unknown component " + type);
                    continue;
                }
                // With a lasting empty object both branches are references of the same type, so
                // the field tree is not copied.
                static const Json kEmpty = Json::object();
                const Json& fields = c.contains("fields") ? c["fields"] : kEmpty;
                TemplateReader reader(fields, path + ": " + here + "." + type, &deferred, &after);
                // A component that reads itself hears of its template even without fields (bindings bind
                // their nodes once the tree is built).
                if (dynamic_cast<TemplateSerializable*>(comp))
                    TemplateFields::Read(*comp, reader);
                else if (!fields.empty() && !TemplateFields::Read(*comp, reader))
                    Log::Error("[Template] " + path + ": " + type + " has no template fields");
                // Applied after the fields are read. Without the key the component stays as it was
                // created.
                if (c.contains("enabled") && !c["enabled"].get<bool>()) comp->SetEnabled(false);
            }
        }
        // Children come after this node's components, so a component cannot find them while it
        // reads its fields; it has to go through the deferred references.
        if (j.contains("children"))
            for (const auto& child : j["children"]) Build(child, scene, node, here);
        if (j.contains("active") && !j["active"].get<bool>()) inactive.push_back(node);
        return node;
    }
};

// Leaves out what equals the default, so an active node at the origin with unit scale, no
// rotation, components or children is saved as its name alone. The root is handed down unchanged
// because references are written relative to it.
Json SaveNode(const Node* n, const Node* root) {
    Json j = Json::object();
    j["name"] = n->Name();
    if (!n->ActiveSelf()) j["active"] = false;
    auto* rt = n->GetComponent<RectTransform>();
    if (rt) {
        Vec2 amin = rt->anchorMin(), amax = rt->anchorMax(), pv = rt->pivot(), ap = rt->anchoredPosition(),
             sd = rt->sizeDelta();
        j["rect"] = {{"anchorMin", {amin.x, amin.y}},
                     {"anchorMax", {amax.x, amax.y}},
                     {"pivot", {pv.x, pv.y}},
                     {"anchoredPosition", {ap.x, ap.y}},
                     {"sizeDelta", {sd.x, sd.y}}};
        // For a rect node x and y are covered by anchoredPosition, so just a depth other than 0 is
        // kept: z = 5 gives [0, 0, 5].
        if (n->LocalPosition().z != 0) j["position"] = {0, 0, n->LocalPosition().z};
    } else if (!(n->LocalPosition() == Vec3{})) {
        Vec3 p = n->LocalPosition();
        j["position"] = {p.x, p.y, p.z};
    }
    if (!(n->LocalScale() == Vec3::One())) {
        Vec3 s = n->LocalScale();
        j["scale"] = {s.x, s.y, s.z};
    }
    if (n->LocalRotationZ() != 0) j["rotation"] = n->LocalRotationZ();
    Json comps = Json::array();
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
        const Component* c = n->ComponentAt(i);
        // The rectangle was already written as "rect" above, and Build skips it in the component
        // list for the same reason.
        if (c->IsDestroyed() || c->ClassName() == RectTransform::kClassName) continue;
        Json cj = {{"type", std::string(c->ClassName())}};
        if (!c->Enabled()) cj["enabled"] = false;
        Json fields = Json::object();
        TemplateWriter w(fields, root);
        // A component without a field list adds nothing here and is saved by its type alone.
        TemplateFields::Write(*c, w);
        if (!fields.empty()) cj["fields"] = std::move(fields);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    Json children = Json::array();
    for (size_t i = 0; i < n->ChildCount(); ++i)
        if (!n->Child(i)->IsDestroyed()) children.push_back(SaveNode(n->Child(i), root));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

}  // namespace

// Each failed step returns null with a reason, if the caller gave a place for it. The order
// matters: size and syntax first, then the outer object, then the nodes, so CheckNode can count on
// having a root to look at.
std::shared_ptr<Template> Template::Parse(std::string_view text, const std::string& path, std::string* error) {
    std::string why;
    auto doc = JsonUtil::ParseBounded(text, kLimits, &why);
    if (!doc) {
        if (error) *error = why;
        return nullptr;
    }
    if (!doc->is_object() || !doc->contains("root")) {
        if (error) *error = "a template is an object with a \"root\" node";
        return nullptr;
    }
    // A missing format is accepted. With kFormat at 1, a format of 2 is refused, and so is 1.0,
    // because it is not stored as an integer.
    if (doc->contains("format") && (!(*doc)["format"].is_number_integer() || (*doc)["format"].get<int>() > kFormat)) {
        if (error) *error = "unsupported template format";
        return nullptr;
    }
    size_t count = 0;
    if (!CheckNode((*doc)["root"], "", count, error)) return nullptr;
    return std::make_shared<Template>(path, std::move(*doc));
}

// Affects later loads; templates already in the cache are still returned until ClearCache is
// called.
void Template::SetLoader(Loader loader) {
    CurrentLoader() = std::move(loader);
}
// Drops the cache's own references. A template that someone still holds stays alive.
void Template::ClearCache() {
    Cache().clear();
}

// Looks in the cache, then asks the loader, then reads the file. Failures are not remembered, so a
// path that was missing is tried again on the next call.
std::shared_ptr<Template> Template::Load(const std::string& assetPath) {
    auto& cache = Cache();
    if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
    std::optional<std::string> text;
    if (CurrentLoader()) text = CurrentLoader()(assetPath);
    // A loader that returns nothing does not end the search; it hands over to the streaming-assets
    // folder.
    if (!text) {
        // Keeps the file fallback inside its folder. The two dots are looked for anywhere, so a
        // name like "a..b" is refused as well.
        if (assetPath.find("..") != std::string::npos || (!assetPath.empty() && assetPath[0] == '/')) {
            Log::Error("[Template] Refusing the path " + assetPath);
            return nullptr;
        }
        text = Files::ReadAll(Paths::Join(Paths::StreamingAssetsPath(), assetPath), kLimits.maxBytes);
    }
    if (!text) {
        Log::Error("[Template] Cannot find " + assetPath);
        return nullptr;
    }
    std::string error;
    auto t = Parse(*text, assetPath, &error);
    if (!t) {
        Log::Error("[Template] " + assetPath + " is not a valid template: " + error);
        return nullptr;
    }
    // The key is the path as the caller spelled it, so two spellings of one file give two entries.
    cache[assetPath] = t;
    return t;
}

Node* Template::Instantiate(Node* parent) const {
    if (!parent) {
        Log::Error("[Template] Instantiate needs a parent or a scene: " + Path());
        return nullptr;
    }
    return Instantiate(*parent->GetScene(), parent);
}

// Runs the Builder's phases in their required order: references need the finished tree, late
// setters need the references, and deactivation waits for both.
Node* Template::Instantiate(Scene& scene, Node* parent) const {
    Builder b;
    b.path = Path();
    Node* root = b.Build(_root["root"], scene, parent, "");
    // Paths are looked up from the new root, so two copies under the same parent each find their
    // own nodes.
    for (auto& fn : b.deferred) fn(root);
    for (auto& fn : b.after) fn();
    for (Node* n : b.inactive) n->SetActive(false);
    return root;
}

Node* Template::Instantiate(const std::string& assetPath, Node* parent) {
    auto t = Load(assetPath);
    return t ? t->Instantiate(parent) : nullptr;
}

// A null root gives a null Json, not a document with an empty tree. Otherwise the root is both the
// start of the walk and the base for reference paths.
Json Template::Save(const Node* root) {
    if (!root) return Json();
    return {{"format", kFormat}, {"root", SaveNode(root, root)}};
}

void Template::InstallAssetSupport() {
    static std::atomic<bool> installed{false};
    // exchange returns the old value, so just one caller gets past this line, even when several
    // threads arrive together.
    if (installed.exchange(true)) return;
    // Without these lists Build would still create the engine's components but report their fields
    // as unsupported.
    TemplateFields::RegisterEngineComponents();
    SpriteAsset::RegisterDecoders();  // templates name sprites
    AssetDecoders::Register(AssetKind::Template, [](const AssetSource& s) -> std::shared_ptr<Asset> {
        std::string error;
        auto t = Parse(s.data, std::string(s.path), &error);
        if (!t) Log::Error("[Template] " + std::string(s.path) + " is not a valid template: " + error);
        return t;
    });
    TemplateInstantiator::Set([](const Asset& asset, Node* parent) -> Node* {
        if (auto* t = dynamic_cast<const Template*>(&asset)) return t->Instantiate(parent);
        // Decoded before this layer was installed: still the template's text.
        if (auto* text = dynamic_cast<const TextAsset*>(&asset); text && asset.Kind() == AssetKind::Template) {
            std::string error;
            // Nothing is cached on this route, so the text is parsed again for every
            // instantiation.
            auto t = Parse(text->Text(), asset.Path(), &error);
            if (!t) {
                Log::Error("[Template] " + asset.Path() + " is not a valid template: " + error);
                return nullptr;
            }
            return t->Instantiate(parent);
        }
        // Other kinds of asset are declined without a log message.
        return nullptr;
    });
}

}  // namespace engine
