/*
 * Moves component settings between JSON and live components, driven by one process-wide registry
 * of field lists keyed by class name. A list hands its fields to a visitor: ReadVisitor passes
 * them to TemplateReader, which checks each value and reports bad ones, and WriteVisitor passes
 * them to TemplateWriter. Read and Write first let a component that serializes itself do the work
 * and turn to the registry otherwise. References cannot be resolved while the tree is still
 * growing, so the reader queues them and the caller runs the queue with the finished root.
 */
#include "engine/assets/TemplateFields.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {
// The transparent comparator std::less<> lets find take a string_view without building a string
// first.
std::map<std::string, TemplateFields::List, std::less<>>& Registry() {
    static std::map<std::string, TemplateFields::List, std::less<>> registry;
    return registry;
}
// A null pointer gives false, so a lookup result can be passed straight in. The length must match
// exactly: [1, 2, 3] fails for n = 2.
bool Numbers(const Json* v, size_t n) {
    if (!v || !v->is_array() || v->size() != n) return false;
    for (const auto& x : *v)
        if (!x.is_number()) return false;
    return true;
}
}  // namespace

// The two queues belong to the caller and must outlive the reader, which keeps just the pointers.
// A reader that meets references needs the deferred queue.
TemplateReader::TemplateReader(const Json& fields, std::string where, std::vector<std::function<void(Node*)>>* deferred,
                               std::vector<std::function<void()>>* after)
    : _fields(fields), _where(std::move(where)), _deferred(deferred), _after(after) {}

// With the prefix that Build supplies, a message reads like "[Template] ui/menu.json:
// Root/Panel.Image: color must be [r, g, b, a]".
void TemplateReader::Error(const std::string& message) const {
    Log::Error("[Template] " + _where + ": " + message);
}

// Null means that the key is missing. An explicit JSON null comes back as a pointer to a null
// value, so the number and string readers report it as a wrong type, while the reference readers
// treat it like a missing key. The pointer leads into the document and is valid as long as that
// is.
const Json* TemplateReader::Get(std::string_view key) const {
    if (!_fields.is_object()) return nullptr;
    auto it = _fields.find(std::string(key));
    return it == _fields.end() ? nullptr : &*it;
}

bool TemplateReader::Has(std::string_view key) const {
    return Get(key) != nullptr;
}

// A missing key gives the fallback quietly; a wrong type or range gives it with a logged error.
// The other readers that take a fallback follow the same pattern.
float TemplateReader::Float(std::string_view key, float fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_number()) {
        Error(std::string(key) + " must be a number");
        return fallback;
    }
    // The range is tested on the double, before narrowing: 1e300 is finite as a double but does
    // not fit a float, whose largest value is about 3.4e38.
    double d = v->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e9) {
        Error(std::string(key) + " is out of range");
        return fallback;
    }
    return static_cast<float>(d);
}

int TemplateReader::Int(std::string_view key, int fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    // 2.0 is held as a floating-point number and refused here, although its value is whole; it has
    // to be written as 2.
    if (!v->is_number_integer()) {
        Error(std::string(key) + " must be a whole number");
        return fallback;
    }
    long long i = v->get<long long>();
    // One billion lies below 2147483647, the largest 32-bit int, so the cast that follows keeps
    // the value.
    if (i < -1000000000LL || i > 1000000000LL) {
        Error(std::string(key) + " is out of range");
        return fallback;
    }
    return static_cast<int>(i);
}

bool TemplateReader::Bool(std::string_view key, bool fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Error(std::string(key) + " must be true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string TemplateReader::String(std::string_view key, const std::string& fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_string()) {
        Error(std::string(key) + " must be a string");
        return fallback;
    }
    return v->get<std::string>();
}

// All or nothing: a wrong count or a single element that is not a number keeps the whole fallback,
// so old and new coordinates are not mixed. V3 does the same with three.
Vec2 TemplateReader::V2(std::string_view key, Vec2 fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    if (!Numbers(v, 2)) {
        Error(std::string(key) + " must be [x, y]");
        return fallback;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

Vec3 TemplateReader::V3(std::string_view key, Vec3 fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    if (!Numbers(v, 3)) {
        Error(std::string(key) + " must be [x, y, z]");
        return fallback;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

Color TemplateReader::Col(std::string_view key, Color fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    if (Numbers(v, 4)) return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>()};
    // Three numbers mean an opaque colour: [1, 0, 0] becomes (1, 0, 0, 1).
    if (Numbers(v, 3)) return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), 1};
    Error(std::string(key) + " must be [r, g, b, a]");
    return fallback;
}

// Has no fallback: a missing key or a wrong type gives an empty list. Elements that are not
// strings are dropped without a message, so ["a", 5, "b"] gives two entries.
std::vector<std::string> TemplateReader::Strings(std::string_view key) const {
    std::vector<std::string> out;
    const Json* v = Get(key);
    if (!v) return out;
    if (!v->is_array()) {
        Error(std::string(key) + " must be a list of strings");
        return out;
    }
    for (const auto& s : *v)
        if (s.is_string()) out.push_back(s.get<std::string>());
    return out;
}

// Returns the index of the matching name, so "Sliced" among "Simple", "Sliced" gives 1. The
// comparison is exact, including case, and a number in the template ends up in the error below
// like an unknown name.
int TemplateReader::Enum(std::string_view key, std::initializer_list<const char*> names, int fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    if (v->is_string()) {
        int i = 0;
        for (const char* n : names) {
            if (*v == n) return i;
            ++i;
        }
    }
    Error(std::string(key) + " has an unknown value " + v->dump());
    return fallback;
}

// A missing key or an empty path gives null without an error, which lets a template ask for no
// sprite. A path that cannot be loaded gives null with one.
std::shared_ptr<Sprite> TemplateReader::SpriteAt(std::string_view key) const {
    std::string path = String(key);
    if (path.empty()) return nullptr;
    auto s = Sprite::Load(path);
    if (!s) Error("sprite " + path + " not found");
    return s;
}

std::shared_ptr<Texture> TemplateReader::TextureAt(std::string_view key) const {
    auto s = SpriteAt(key);
    if (!s || !s->texture) return nullptr;
    // Saving writes the texture back by the path it came from.
    if (s->texture->assetPath.empty()) s->texture->assetPath = s->assetPath;
    return s->texture;
}

std::shared_ptr<Font> TemplateReader::FontAt(std::string_view key) const {
    std::string path = String(key);
    // An empty path means no font. Returning here also guarantees that path[0] below has a
    // character to look at.
    if (path.empty()) return nullptr;
    // Fonts come from the font folder or the system, never from a path the data chose freely.
    if (path.find("..") != std::string::npos || path[0] == '/') {
        Error("font path " + path + " is refused");
        return nullptr;
    }
    auto f = Font::Load(path);
    if (!f) Error("font " + path + " not found");
    return f;
}

// Queues the lookup because the node may not have been built yet. A missing key, a null or a
// malformed value leaves the target as it is, but a well-formed path that leads nowhere sets it to
// null later.
void TemplateReader::NodeRef(std::string_view key, Node** target) const {
    const Json* v = Get(key);
    if (!v || v->is_null()) return;
    if (!v->is_object() || !v->contains("node") || !(*v)["node"].is_string()) {
        Error(std::string(key) + " must be {\"node\": path}");
        return;
    }
    std::string path = (*v)["node"].get<std::string>();
    std::string where = _where + "." + std::string(key);
    // Path and message prefix are copied because the reader is gone when the queue runs. The
    // target is a raw pointer, so the field it points at must stay at its address until then.
    _deferred->push_back([target, path, where](Node* root) {
        Node* n = root->Find(path);
        if (!n) Log::Error("[Template] " + where + ": no node at " + path);
        *target = n;
    });
}

// All entries are checked before anything is queued, so one malformed entry rejects the whole list
// and the target keeps its contents.
void TemplateReader::NodeRefs(std::string_view key, std::vector<Node*>* target) const {
    const Json* v = Get(key);
    if (!v || v->is_null()) return;
    if (!v->is_array()) {
        Error(std::string(key) + " must be a list of {\"node\": path}");
        return;
    }
    std::vector<std::string> paths;
    for (const auto& e : *v) {
        if (!e.is_object() || !e.contains("node") || !e["node"].is_string()) {
            Error(std::string(key) + " must be a list of {\"node\": path}");
            return;
        }
        paths.push_back(e["node"].get<std::string>());
    }
    std::string where = _where + "." + std::string(key);
    _deferred->push_back([target, paths, where](Node* root) {
        target->clear();
        for (const auto& path : paths) {
            Node* n = root->Find(path);
            if (!n) Log::Error("[Template] " + where + ": no node at " + path);
            // A node that was not found still takes a place as null, which keeps the positions
            // equal to the template's: when the second of three paths fails, the third is still at
            // index 2.
            target->push_back(n);
        }
    });
}

void TemplateReader::ComponentRef(std::string_view key, std::function<void(Component*)> assign) const {
    const Json* v = Get(key);
    if (!v || v->is_null()) return;
    ComponentRefIn(*v, std::string(key), std::move(assign));
}

// Takes the value itself instead of a key, so it also works for a reference nested inside a larger
// value. The what argument just names the reference in messages.
void TemplateReader::ComponentRefIn(const Json& v, const std::string& what,
                                    std::function<void(Component*)> assign) const {
    if (!v.is_object() || !v.contains("node") || !v["node"].is_string() || !v.contains("component") ||
        !v["component"].is_string()) {
        Error(what + " must be {\"node\": path, \"component\": class}");
        return;
    }
    std::string path = v["node"].get<std::string>();
    std::string cls = v["component"].get<std::string>();
    std::string where = _where + "." + what;
    _deferred->push_back([assign = std::move(assign), path, cls, where](Node* root) {
        Node* n = root->Find(path);
        Component* c = n ? n->GetComponentByName(cls) : nullptr;
        if (!c) Log::Error("[Template] " + where + ": no " + cls + " at " + path);
        // Called on failure too, with null, so a receiver has to be ready for that.
        assign(c);
    });
}

// The inverse of the reader's Enum: value 1 picks the second name. A value beyond the names writes
// no key, and reading such a template leaves the field at what it was.
void TemplateWriter::Enum(std::string_view key, std::initializer_list<const char*> names, int value) {
    int i = 0;
    for (const char* n : names) {
        if (i++ == value) {
            _fields[std::string(key)] = n;
            return;
        }
    }
}

// A sprite without an asset path cannot be named in a template and is left out, as is a null one.
void TemplateWriter::SpriteAt(std::string_view key, const Sprite* sprite) {
    if (sprite && !sprite->assetPath.empty()) _fields[std::string(key)] = sprite->assetPath;
}

// Climbs from the node to the template's root and puts each name in front: for Icon inside Panel
// the path is first "Icon", then "Panel/Icon". The root's own name is not part of it, because the
// reader starts its search at the root.
std::optional<std::string> TemplateWriter::RelativePath(const Node* node) const {
    if (!node) return std::nullopt;
    std::string path;
    for (const Node* n = node; n != _root; n = n->Parent()) {
        if (!n) return std::nullopt;  // outside the template
        path = path.empty() ? n->Name() : n->Name() + "/" + path;
    }
    // Looks the path up just as the reader will. If two siblings are both called Item, Find may
    // return the other one; the reference is then dropped with an error instead of coming back
    // attached to the wrong node.
    if (_root->Find(path) != node) {
        Log::Error("[Template] reference to " + path + " is ambiguous (siblings share a name)");
        return std::nullopt;
    }
    return path;
}

// Without a usable path the key is left out, so reading keeps whatever the field holds by default.
void TemplateWriter::NodeRef(std::string_view key, const Node* node) {
    if (auto p = RelativePath(node)) _fields[std::string(key)] = {{"node", *p}};
}

// Null nodes and nodes without a usable path are left out, which moves later entries forward. The
// key is written even for an empty list, so an empty list reads back as empty and does not count
// as missing.
void TemplateWriter::NodeRefs(std::string_view key, const std::vector<Node*>& nodes) {
    Json list = Json::array();
    for (const Node* n : nodes)
        if (auto p = n ? RelativePath(n) : std::nullopt) list.push_back({{"node", *p}});
    _fields[std::string(key)] = std::move(list);
}

// A component is identified by its node and class name, the same two values that ComponentRefIn
// looks it up with.
void TemplateWriter::ComponentRef(std::string_view key, const Component* c) {
    if (!c) return;
    if (auto p = RelativePath(c->GetNode()))
        _fields[std::string(key)] = {{"node", *p}, {"component", std::string(c->ClassName())}};
}

namespace {
// Reading: each field keeps its value when the template leaves it out.
class ReadVisitor final : public TemplateFieldVisitor {
public:
    explicit ReadVisitor(const TemplateReader& r) : _r(r) {}
    bool Reading() const override { return true; }
    // The current value doubles as the fallback, so the field also survives a value of the wrong
    // type. The scalar and vector overloads below work the same way.
    void Field(std::string_view k, bool& v) override { v = _r.Bool(k, v); }
    void Field(std::string_view k, int& v) override { v = _r.Int(k, v); }
    void Field(std::string_view k, float& v) override { v = _r.Float(k, v); }
    void Field(std::string_view k, std::string& v) override { v = _r.String(k, v); }
    void Field(std::string_view k, Vec2& v) override { v = _r.V2(k, v); }
    void Field(std::string_view k, Vec3& v) override { v = _r.V3(k, v); }
    void Field(std::string_view k, Color& v) override { v = _r.Col(k, v); }
    void Field(std::string_view k, Rect& v) override {
        if (!_r.Has(k)) return;
        const Json& j = _r.Raw()[std::string(k)];
        // Error returns nothing, so this one statement reports the problem and leaves with v
        // unchanged.
        if (!Numbers(&j, 4)) return _r.Error(std::string(k) + " must be [x, y, width, height]");
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    }
    // The order is left, right, top, bottom, so [10, 20, 5, 5] means 10 on the left and 20 on the
    // right. WriteVisitor has to use the same order.
    void Field(std::string_view k, RectOffset& v) override {
        if (!_r.Has(k)) return;
        const Json& j = _r.Raw()[std::string(k)];
        if (!Numbers(&j, 4)) return _r.Error(std::string(k) + " must be [left, right, top, bottom]");
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    }
    void Field(std::string_view k, std::vector<std::string>& v) override {
        // Strings gives an empty list for a missing key, so without this test leaving the key out
        // would wipe the field.
        if (_r.Has(k)) v = _r.Strings(k);
    }
    void Field(std::string_view k, std::vector<Vec3>& v) override {
        if (!_r.Has(k)) return;
        const Json& j = _r.Raw()[std::string(k)];
        if (!j.is_array()) return _r.Error(std::string(k) + " must be a list of [x, y, z]");
        // Points are gathered aside and moved over at the end, so a bad point anywhere in the list
        // leaves the old positions complete.
        std::vector<Vec3> out;
        for (const auto& p : j) {
            if (!Numbers(&p, 3)) return _r.Error(std::string(k) + " must be a list of [x, y, z]");
            out.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
        }
        v = std::move(out);
    }
    void Field(std::string_view k, std::shared_ptr<Sprite>& v) override {
        // The test separates two cases that both come back as null: a missing key keeps the
        // sprite, while a key with an empty or unknown path clears it. Textures and fonts below
        // behave alike.
        if (_r.Has(k)) v = _r.SpriteAt(k);
    }
    void Field(std::string_view k, std::shared_ptr<Texture>& v) override {
        if (_r.Has(k)) v = _r.TextureAt(k);
    }
    void Field(std::string_view k, std::shared_ptr<Font>& v) override {
        if (_r.Has(k)) v = _r.FontAt(k);
    }
    void EnumField(std::string_view k, int& v, std::initializer_list<const char*> names) override {
        v = _r.Enum(k, names, v);
    }
    void ComponentField(std::string_view k, const Component*, std::function<void(Component*)> assign) override {
        _r.ComponentRef(k, std::move(assign));
    }
    // The address of the field itself goes into the queue, so the component has to stay where it
    // is until the references are resolved.
    void NodeField(std::string_view k, Node*& v) override { _r.NodeRef(k, &v); }
    void NodeListField(std::string_view k, std::vector<Node*>& v) override { _r.NodeRefs(k, &v); }
    void JsonField(std::string_view k, Json& v) override {
        // The value is copied over as it stands; checking it is up to the list that asked for it.
        if (_r.Has(k)) v = _r.Raw()[std::string(k)];
    }
    void Later(std::function<void()> fn) override { _r.Later(std::move(fn)); }

private:
    const TemplateReader& _r;
};

// Saving: every field of the list is written, so a saved template reads back the same component.
class WriteVisitor final : public TemplateFieldVisitor {
public:
    explicit WriteVisitor(TemplateWriter& w) : _w(w) {}
    bool Reading() const override { return false; }
    void Field(std::string_view k, bool& v) override { _w.Bool(k, v); }
    void Field(std::string_view k, int& v) override { _w.Int(k, v); }
    void Field(std::string_view k, float& v) override { _w.Float(k, v); }
    void Field(std::string_view k, std::string& v) override { _w.String(k, v); }
    void Field(std::string_view k, Vec2& v) override { _w.V2(k, v); }
    void Field(std::string_view k, Vec3& v) override { _w.V3(k, v); }
    void Field(std::string_view k, Color& v) override { _w.Col(k, v); }
    void Field(std::string_view k, Rect& v) override { _w.Floats(k, {v.x, v.y, v.width, v.height}); }
    // Must stay in the order that ReadVisitor takes the numbers back in.
    void Field(std::string_view k, RectOffset& v) override { _w.Floats(k, {v.left, v.right, v.top, v.bottom}); }
    void Field(std::string_view k, std::vector<std::string>& v) override { _w.Strings(k, v); }
    void Field(std::string_view k, std::vector<Vec3>& v) override { _w.V3List(k, v); }
    void Field(std::string_view k, std::shared_ptr<Sprite>& v) override { _w.SpriteAt(k, v.get()); }
    void Field(std::string_view k, std::shared_ptr<Texture>& v) override {
        // Like a sprite, a texture that does not know its path is left out instead of being
        // written as an empty string, which would clear the field on reading.
        if (v && !v->assetPath.empty()) _w.String(k, v->assetPath);
    }
    void Field(std::string_view k, std::shared_ptr<Font>& v) override {
        if (v) _w.String(k, v->Path());
    }
    void EnumField(std::string_view k, int& v, std::initializer_list<const char*> names) override {
        _w.Enum(k, names, v);
    }
    void ComponentField(std::string_view k, const Component* current, std::function<void(Component*)>) override {
        _w.ComponentRef(k, current);
    }
    void NodeField(std::string_view k, Node*& v) override { _w.NodeRef(k, v); }
    void NodeListField(std::string_view k, std::vector<Node*>& v) override { _w.NodeRefs(k, v); }
    void JsonField(std::string_view k, Json& v) override {
        // A null document writes no key, which the reader takes as nothing to change.
        if (!v.is_null()) _w.Raw(k, v);
    }
    // The function is dropped without being called, so a list must not rely on Later for anything
    // that saving needs.
    void Later(std::function<void()>) override {}

private:
    TemplateWriter& _w;
};
}  // namespace

// Each point becomes an array of three numbers, the form that ReadVisitor's Vec3 list accepts.
void TemplateWriter::V3List(std::string_view key, const std::vector<Vec3>& v) {
    Json list = Json::array();
    for (const auto& p : v) list.push_back({p.x, p.y, p.z});
    _fields[std::string(key)] = std::move(list);
}

// A second registration under the same name replaces the first.
void TemplateFields::Register(std::string_view className, List fields) {
    Registry()[std::string(className)] = std::move(fields);
}

std::vector<std::string> TemplateFields::RegisteredNames() {
    std::vector<std::string> out;
    // The map is ordered by key, so the names come out sorted.
    for (const auto& [name, list] : Registry()) out.push_back(name);
    return out;
}

// The base list is looked up when the fields are visited, not here, so the base may be registered
// later and a replaced base list takes effect for both classes. The name is copied into the lambda
// because the string_view need not outlive this call. If the base has no list, the class still
// counts as registered but no field is visited.
void TemplateFields::RegisterLike(std::string_view className, std::string_view baseClassName) {
    Register(className, List([base = std::string(baseClassName)](Component& c, TemplateFieldVisitor& v) {
                 auto it = Registry().find(base);
                 if (it != Registry().end() && it->second) it->second(c, v);
             }));
}

// Uses the class name it is given, not the component's own, and makes no exception for components
// that serialize themselves. False means that there is no list under that name.
bool TemplateFields::Visit(std::string_view className, Component& c, TemplateFieldVisitor& v) {
    auto it = Registry().find(className);
    if (it == Registry().end() || !it->second) return false;
    it->second(c, v);
    return true;
}

// True means that somebody handled the component, not that every value was good; bad values are
// logged along the way. A component that reads itself takes precedence over any list registered
// for its class.
bool TemplateFields::Read(Component& c, const TemplateReader& r) {
    if (auto* s = dynamic_cast<TemplateSerializable*>(&c)) {
        s->ReadTemplate(r);
        return true;
    }
    auto& reg = Registry();
    auto it = reg.find(c.ClassName());
    if (it == reg.end() || !it->second) return false;
    // The visitor lives just for this call, so work that a list postpones must not refer to it.
    ReadVisitor v(r);
    it->second(c, v);
    return true;
}

// Mirrors Read, with the same precedence, so a component is saved by the same route that will load
// it.
bool TemplateFields::Write(const Component& c, TemplateWriter& w) {
    if (auto* s = dynamic_cast<const TemplateSerializable*>(&c)) {
        s->WriteTemplate(w);
        return true;
    }
    auto& reg = Registry();
    auto it = reg.find(c.ClassName());
    if (it == reg.end() || !it->second) return false;
    WriteVisitor v(w);
    // The list takes the component by reference for both directions; the writer only reads through it.
    it->second(const_cast<Component&>(c), v);
    return true;
}

}  // namespace engine
