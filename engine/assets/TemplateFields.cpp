#include "engine/assets/TemplateFields.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {
struct IO {
    TemplateFields::Reader read;
    TemplateFields::Writer write;
};
std::map<std::string, IO, std::less<>>& Registry() {
    static std::map<std::string, IO, std::less<>> registry;
    return registry;
}
bool Numbers(const Json* v, size_t n) {
    if (!v || !v->is_array() || v->size() != n) return false;
    for (const auto& x : *v)
        if (!x.is_number()) return false;
    return true;
}
}  // namespace

TemplateReader::TemplateReader(const Json& fields, std::string where, std::vector<std::function<void(Node*)>>* deferred,
                               std::vector<std::function<void()>>* after)
    : _fields(fields), _where(std::move(where)), _deferred(deferred), _after(after) {}

void TemplateReader::Error(const std::string& message) const {
    Log::Error("[Template] " + _where + ": " + message);
}

const Json* TemplateReader::Get(std::string_view key) const {
    if (!_fields.is_object()) return nullptr;
    auto it = _fields.find(std::string(key));
    return it == _fields.end() ? nullptr : &*it;
}

bool TemplateReader::Has(std::string_view key) const {
    return Get(key) != nullptr;
}

float TemplateReader::Float(std::string_view key, float fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_number()) {
        Error(std::string(key) + " must be a number");
        return fallback;
    }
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
    if (!v->is_number_integer()) {
        Error(std::string(key) + " must be a whole number");
        return fallback;
    }
    long long i = v->get<long long>();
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
    if (Numbers(v, 3)) return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), 1};
    Error(std::string(key) + " must be [r, g, b, a]");
    return fallback;
}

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

std::shared_ptr<Sprite> TemplateReader::SpriteAt(std::string_view key) const {
    std::string path = String(key);
    if (path.empty()) return nullptr;
    auto s = Sprite::Load(path);
    if (!s) Error("sprite " + path + " not found");
    return s;
}

std::shared_ptr<Texture> TemplateReader::TextureAt(std::string_view key) const {
    auto s = SpriteAt(key);
    return s ? s->texture : nullptr;
}

std::shared_ptr<Font> TemplateReader::FontAt(std::string_view key) const {
    std::string path = String(key);
    if (path.empty()) return nullptr;
    // Fonts come from the font folder or the system, never from a path the data chose freely.
    if (path.find("..") != std::string::npos) {
        Error("font path " + path + " is refused");
        return nullptr;
    }
    auto f = Font::Load(path);
    if (!f) Error("font " + path + " not found");
    return f;
}

void TemplateReader::NodeRef(std::string_view key, Node** target) const {
    const Json* v = Get(key);
    if (!v || v->is_null()) return;
    if (!v->is_object() || !v->contains("node") || !(*v)["node"].is_string()) {
        Error(std::string(key) + " must be {\"node\": path}");
        return;
    }
    std::string path = (*v)["node"].get<std::string>();
    std::string where = _where + "." + std::string(key);
    _deferred->push_back([target, path, where](Node* root) {
        Node* n = root->Find(path);
        if (!n) Log::Error("[Template] " + where + ": no node at " + path);
        *target = n;
    });
}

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
            target->push_back(n);
        }
    });
}

void TemplateReader::ComponentRef(std::string_view key, std::function<void(Component*)> assign) const {
    const Json* v = Get(key);
    if (!v || v->is_null()) return;
    ComponentRefIn(*v, std::string(key), std::move(assign));
}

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
        assign(c);
    });
}

void TemplateWriter::Enum(std::string_view key, std::initializer_list<const char*> names, int value) {
    int i = 0;
    for (const char* n : names) {
        if (i++ == value) {
            _fields[std::string(key)] = n;
            return;
        }
    }
}

void TemplateWriter::SpriteAt(std::string_view key, const Sprite* sprite) {
    if (sprite && !sprite->assetPath.empty()) _fields[std::string(key)] = sprite->assetPath;
}

std::optional<std::string> TemplateWriter::RelativePath(const Node* node) const {
    if (!node) return std::nullopt;
    std::string path;
    for (const Node* n = node; n != _root; n = n->Parent()) {
        if (!n) return std::nullopt;  // outside the template
        path = path.empty() ? n->Name() : n->Name() + "/" + path;
    }
    if (_root->Find(path) != node) {
        Log::Error("[Template] reference to " + path + " is ambiguous (siblings share a name)");
        return std::nullopt;
    }
    return path;
}

void TemplateWriter::NodeRef(std::string_view key, const Node* node) {
    if (auto p = RelativePath(node)) _fields[std::string(key)] = {{"node", *p}};
}

void TemplateWriter::NodeRefs(std::string_view key, const std::vector<Node*>& nodes) {
    Json list = Json::array();
    for (const Node* n : nodes)
        if (auto p = n ? RelativePath(n) : std::nullopt) list.push_back({{"node", *p}});
    _fields[std::string(key)] = std::move(list);
}

void TemplateWriter::ComponentRef(std::string_view key, const Component* c) {
    if (!c) return;
    if (auto p = RelativePath(c->GetNode()))
        _fields[std::string(key)] = {{"node", *p}, {"component", std::string(c->ClassName())}};
}

void TemplateFields::Register(std::string_view className, Reader reader, Writer writer) {
    Registry()[std::string(className)] = {std::move(reader), std::move(writer)};
}

void TemplateFields::RegisterLike(std::string_view className, std::string_view baseClassName) {
    const std::string base(baseClassName);
    Register(
        className,
        [base](Component& c, const TemplateReader& r) {
            auto it = Registry().find(base);
            if (it != Registry().end() && it->second.read) it->second.read(c, r);
        },
        [base](const Component& c, TemplateWriter& w) {
            auto it = Registry().find(base);
            if (it != Registry().end() && it->second.write) it->second.write(c, w);
        });
}

bool TemplateFields::Read(Component& c, const TemplateReader& r) {
    if (auto* s = dynamic_cast<TemplateSerializable*>(&c)) {
        s->ReadTemplate(r);
        return true;
    }
    auto& reg = Registry();
    auto it = reg.find(c.ClassName());
    if (it == reg.end() || !it->second.read) return false;
    it->second.read(c, r);
    return true;
}

bool TemplateFields::Write(const Component& c, TemplateWriter& w) {
    if (auto* s = dynamic_cast<const TemplateSerializable*>(&c)) {
        s->WriteTemplate(w);
        return true;
    }
    auto& reg = Registry();
    auto it = reg.find(c.ClassName());
    if (it == reg.end() || !it->second.write) return false;
    it->second.write(c, w);
    return true;
}

}  // namespace engine
