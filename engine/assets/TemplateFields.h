#pragma once
// How a component's fields go into and come out of a template. Engine components register readers and
// writers by class name; a game component may instead derive from TemplateSerializable. Fields that point
// at other nodes or components of the same template are written as {"node": "Path/From/Root"} (with
// "component": "ClassName" for a component) and resolved once the whole tree exists.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/io/Json.h"
#include "engine/object/Component.h"
#include "engine/object/Node.h"

namespace engine {

class Sprite;
class Texture;
class Font;

class TemplateReader {
public:
    TemplateReader(const Json& fields, std::string where, std::vector<std::function<void(Node* root)>>* deferred,
                   std::vector<std::function<void()>>* after);

    bool Has(std::string_view key) const;
    float Float(std::string_view key, float fallback) const;
    int Int(std::string_view key, int fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, const std::string& fallback = {}) const;
    Vec2 V2(std::string_view key, Vec2 fallback) const;
    Vec3 V3(std::string_view key, Vec3 fallback) const;
    Color Col(std::string_view key, Color fallback) const;
    std::vector<std::string> Strings(std::string_view key) const;
    // One of `names` (index = enum value); unknown names log and give the fallback.
    int Enum(std::string_view key, std::initializer_list<const char*> names, int fallback) const;
    std::shared_ptr<Sprite> SpriteAt(std::string_view key) const;
    std::shared_ptr<Texture> TextureAt(std::string_view key) const;
    std::shared_ptr<Font> FontAt(std::string_view key) const;

    // Set once the tree is built; a reference that does not resolve logs and leaves the target null.
    void NodeRef(std::string_view key, Node** target) const;
    // A list of {"node": path} references; entries that do not resolve stay null.
    void NodeRefs(std::string_view key, std::vector<Node*>* target) const;
    void ComponentRef(std::string_view key, std::function<void(Component*)> assign) const;
    // A component reference given as a value inside the fields (entries of lists and records); `what` names
    // it in errors.
    void ComponentRefIn(const Json& value, const std::string& what, std::function<void(Component*)> assign) const;
    template <class T>
    void Ref(std::string_view key, T** target) const {
        ComponentRef(key, [target](Component* c) { *target = dynamic_cast<T*>(c); });
    }
    // Runs after every reference of the template is resolved (state that needs them).
    void Later(std::function<void()> fn) const { _after->push_back(std::move(fn)); }

    const Json& Raw() const { return _fields; }
    void Error(const std::string& message) const;

private:
    const Json* Get(std::string_view key) const;
    const Json& _fields;
    std::string _where;
    std::vector<std::function<void(Node*)>>* _deferred;
    std::vector<std::function<void()>>* _after;
};

class TemplateWriter {
public:
    TemplateWriter(Json& fields, const Node* root) : _fields(fields), _root(root) {}
    void Float(std::string_view key, float v) { _fields[std::string(key)] = v; }
    void Int(std::string_view key, int v) { _fields[std::string(key)] = v; }
    void Bool(std::string_view key, bool v) { _fields[std::string(key)] = v; }
    void String(std::string_view key, const std::string& v) { _fields[std::string(key)] = v; }
    void V2(std::string_view key, Vec2 v) { _fields[std::string(key)] = {v.x, v.y}; }
    void V3(std::string_view key, Vec3 v) { _fields[std::string(key)] = {v.x, v.y, v.z}; }
    void Col(std::string_view key, Color c) { _fields[std::string(key)] = {c.r, c.g, c.b, c.a}; }
    void Strings(std::string_view key, const std::vector<std::string>& v) { _fields[std::string(key)] = v; }
    void Floats(std::string_view key, const std::vector<float>& v) { _fields[std::string(key)] = v; }
    void V3List(std::string_view key, const std::vector<Vec3>& v);
    // A field written as given (components whose fields are JSON documents of their own).
    void Raw(std::string_view key, const Json& v) { _fields[std::string(key)] = v; }
    void Enum(std::string_view key, std::initializer_list<const char*> names, int value);
    void SpriteAt(std::string_view key, const Sprite* sprite);
    void NodeRef(std::string_view key, const Node* node);
    void NodeRefs(std::string_view key, const std::vector<Node*>& nodes);
    void ComponentRef(std::string_view key, const Component* component);
    // Path of a node below the template root ("" for the root itself); nothing outside the template.
    std::optional<std::string> RelativePath(const Node* node) const;

private:
    Json& _fields;
    const Node* _root;
};

struct RectOffset;

// One list of a component's fields, walked in both directions: reading a template fills the members,
// saving one writes them. A component's list names each field once, so what is saved is what is read.
class TemplateFieldVisitor {
public:
    virtual ~TemplateFieldVisitor() = default;
    virtual bool Reading() const = 0;

    virtual void Field(std::string_view key, bool& v) = 0;
    virtual void Field(std::string_view key, int& v) = 0;
    virtual void Field(std::string_view key, float& v) = 0;
    virtual void Field(std::string_view key, std::string& v) = 0;
    virtual void Field(std::string_view key, Vec2& v) = 0;
    virtual void Field(std::string_view key, Vec3& v) = 0;
    virtual void Field(std::string_view key, Color& v) = 0;
    virtual void Field(std::string_view key, Rect& v) = 0;        // [x, y, width, height]
    virtual void Field(std::string_view key, RectOffset& v) = 0;  // [left, right, top, bottom]
    virtual void Field(std::string_view key, std::vector<std::string>& v) = 0;
    virtual void Field(std::string_view key, std::vector<Vec3>& v) = 0;
    virtual void Field(std::string_view key, std::shared_ptr<Sprite>& v) = 0;   // asset path
    virtual void Field(std::string_view key, std::shared_ptr<Texture>& v) = 0;  // asset path
    virtual void Field(std::string_view key, std::shared_ptr<Font>& v) = 0;     // data-folder path
    virtual void EnumField(std::string_view key, int& v, std::initializer_list<const char*> names) = 0;
    // A component of the same template: `current` is written; reading calls `assign` once the tree exists.
    virtual void ComponentField(std::string_view key, const Component* current,
                                std::function<void(Component*)> assign) = 0;
    // A node of the same template ({"node": path}), and a list of them.
    virtual void NodeField(std::string_view key, Node*& v) = 0;
    virtual void NodeListField(std::string_view key, std::vector<Node*>& v) = 0;
    // A field that is a JSON document of its own (clip lists); null is not written.
    virtual void JsonField(std::string_view key, Json& v) = 0;
    // Reading only: runs once every reference of the template is resolved.
    virtual void Later(std::function<void()> fn) = 0;

    template <class E>
    void Enum(std::string_view key, E& v, std::initializer_list<const char*> names) {
        int i = static_cast<int>(v);
        EnumField(key, i, names);
        v = static_cast<E>(i);
    }
    template <class T>
    void Ref(std::string_view key, T*& target) {
        ComponentField(key, target, [&target](Component* c) { target = dynamic_cast<T*>(c); });
    }
    // A value behind the component's own setter: saved from `current`, applied after references resolve.
    template <class T, class Apply>
    void Property(std::string_view key, T current, Apply apply) {
        Field(key, current);
        if (Reading()) Later([current, apply]() mutable { apply(current); });
    }
};

// A component that reads and writes its own template fields.
class TemplateSerializable {
public:
    virtual ~TemplateSerializable() = default;
    virtual void ReadTemplate(const TemplateReader& reader) = 0;
    virtual void WriteTemplate(TemplateWriter& writer) const = 0;
};

class TemplateFields {
public:
    using List = std::function<void(Component&, TemplateFieldVisitor&)>;
    static void Register(std::string_view className, List fields);
    // The field list of T, one name per field for both directions.
    template <class T, class Fn>
    static void Register(Fn fields) {
        Register(T::kClassName,
                 List([fields](Component& c, TemplateFieldVisitor& v) { fields(static_cast<T&>(c), v); }));
    }
    // Components of `className` (a subclass adding no fields) read and write the fields of
    // `baseClassName`, looked up when used.
    static void RegisterLike(std::string_view className, std::string_view baseClassName);
    // Walks the field list registered for `className` over `c` (a subclass's list extending its base's);
    // false when there is none.
    static bool Visit(std::string_view className, Component& c, TemplateFieldVisitor& v);
    static bool Read(Component& c, const TemplateReader& r);
    static bool Write(const Component& c, TemplateWriter& w);
    // The class names with a registered field list.
    static std::vector<std::string> RegisteredNames();
    // The engine's own components (called once by the template layer).
    static void RegisterEngineComponents();
};

}  // namespace engine
