/*
 * Turns the "bind" lists in UI templates into C++ view classes and into rewritten copies of those
 * templates. Run gathers the templates, Read walks each one and resolves the bound paths to nodes
 * and typed fields, and nothing is written until the whole set has passed without an error. Header
 * and Source then emit the classes, and Shipped replaces each "bind" list with references. Field
 * names tie the two outputs together: the generated ReadTemplate asks for the keys that Shipped
 * writes, so both must come from the same Binding.
 */
#include "tools/bindgen/BindGen.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "engine/io/Files.h"
#include "ui/shell/UIGenSupports.h"

namespace fs = std::filesystem;
using engine::Json;

namespace tools {

namespace {

// What the generated code needs of each component kind a template may bind: the row of the suffix table
// it counts as (the game's own label and input kinds are text labels and input fields), its C++ type and
// header.
struct KindInfo {
    // Compared with a component's "type" in the template, and written back unchanged as
    // "component" in the shipped references.
    const char* kind;
    // Picks the field suffix only; two kinds with the same value here cannot both be bound on one
    // node.
    const char* tableKind;
    // Pasted into the generated header without the pointer star, which Header adds. The leading
    // "::" makes the name resolve from the global namespace even inside namespace game.
    const char* cppType;
    const char* header;
};

// A new bindable kind needs a row here and a suffix for its tableKind in kUIGenSupports. With a
// row here but no suffix, Read skips the component silently; with a suffix but no row here, it
// reports an error.
constexpr KindInfo kKinds[] = {
    {"RectTransform", "RectTransform", "::engine::RectTransform", "engine/ui/RectTransform.h"},
    {"GameObject", "GameObject", "::engine::Node", "engine/object/Node.h"},
    {"Image", "Image", "::engine::Image", "engine/ui/Image.h"},
    {"RawImage", "RawImage", "::engine::RawImage", "engine/ui/Image.h"},
    {"Button", "Button", "::engine::Button", "engine/ui/Selectable.h"},
    {"Text", "Text", "::engine::Text", "engine/ui/Text.h"},
    {"LangText", "Text", "::game::LangText", "ui/framework/LangText.h"},
    {"ResizeText", "Text", "::game::ResizeText", "ui/framework/ResizeText.h"},
    {"UIToggle", "UIToggle", "::game::UIToggle", "ui/framework/UIToggle.h"},
    {"ToggleGroup", "ToggleGroup", "::engine::ToggleGroup", "engine/ui/Selectable.h"},
    {"Canvas", "Canvas", "::engine::Canvas", "engine/ui/Canvas.h"},
    {"ScrollRect", "ScrollRect", "::engine::ScrollRect", "engine/ui/ScrollRect.h"},
    {"LineRenderer", "LineRenderer", "::engine::LineRenderer", "engine/ui/LineRenderer.h"},
    {"VerticalLoopView", "VerticalLoopView", "::game::VerticalLoopView", "ui/framework/VerticalLoopView.h"},
    {"UIVerticalArrangeLoopView", "VerticalLoopView", "::game::UIVerticalArrangeLoopView",
     "ui/widgets/UIVerticalArrangeLoopView.h"},
    {"GridLayoutGroup", "GridLayoutGroup", "::engine::GridLayoutGroup", "engine/ui/LayoutGroup.h"},
    {"GraphicRaycaster", "GraphicRaycaster", "::engine::GraphicRaycaster", "engine/ui/Mask.h"},
    {"CanvasGroup", "CanvasGroup", "::engine::CanvasGroup", "engine/ui/Canvas.h"},
    {"Toggle", "Toggle", "::engine::Toggle", "engine/ui/Selectable.h"},
    {"ClipAnimation", "ClipAnimation", "::engine::ClipAnimation", "engine/anim/ClipAnimation.h"},
    {"Animator", "Animator", "::engine::Animator", "engine/anim/Animator.h"},
    {"InputField", "InputField", "::engine::InputField", "engine/ui/InputField.h"},
    {"StateInputField", "InputField", "::game::StateInputField", "ui/framework/StateInputField.h"},
    {"UIInputField", "InputField", "::game::UIInputField", "ui/widgets/UIInputField.h"},
    {"EventTrigger", "EventTrigger", "::engine::EventTrigger", "engine/ui/Selectable.h"},
    {"Dropdown", "Dropdown", "::engine::Dropdown", "engine/ui/InputField.h"},
    {"UIButton", "UIButton", "::game::UIButton", "ui/widgets/UIButton.h"},
    {"Slider", "Slider", "::engine::Slider", "engine/ui/Selectable.h"},
    {"UIParticles", "UIParticles", "::game::UIParticles", "ui/widgets/UIParticles.h"},
    {"SkeletonView", "SkeletonView", "::engine::SkeletonView", "engine/anim/SkeletonView.h"},
};

const KindInfo* FindKind(const std::string& kind) {
    for (const auto& k : kKinds)
        if (kind == k.kind) return &k;
    return nullptr;
}

// The game's suffix for a table row, or null when the row is not in the table.
const char* Suffix(const std::string& tableKind) {
    for (const auto& row : game::kUIGenSupports)
        if (tableKind == row.Kind) return row.Suffix;
    return nullptr;
}

// Checks names that become C++ class or field names: "Icon2" passes, "2Icon" and "Icon-2" do not.
// The casts matter because the cctype functions are undefined for negative char values.
bool IsIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Leaves out the slash when either side is empty, so a path below the template root starts with a
// node name and not with "/".
std::string Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "/" + b;
}

// The child of `node` named `name`; `ambiguous` when two children carry it.
const Json* Child(const Json& node, const std::string& name, bool* ambiguous) {
    // With duplicates the last match is returned, so the caller has to look at `ambiguous` before
    // using the result. The pointer points into `node` and is good only while that document stays
    // unchanged.
    const Json* found = nullptr;
    *ambiguous = false;
    if (!node.contains("children") || !node["children"].is_array()) return nullptr;
    for (const auto& c : node["children"]) {
        if (!c.is_object() || !c.contains("name") || c["name"] != name) continue;
        if (found) *ambiguous = true;
        found = &c;
    }
    return found;
}

// Carries the state of one template's walk. It only borrows the name and both lists, so it must
// not outlive the Read call that makes it. Problems are collected rather than stopping the walk,
// so one run reports as many as it can.
struct Walker {
    const std::string& where;
    std::vector<BindGen::Binding>* out;
    std::vector<std::string>* errors;

    void Fail(const std::string& message) { errors->push_back(where + ": " + message); }

    // One binding component on `node`, which lies at `nodePath` below the template root ("" for the root).
    void Read(const Json& node, const std::string& nodePath, const std::string& type, const Json& list) {
        BindGen::Binding b;
        b.className = type;
        b.source = where;
        const std::string name = node["name"].get<std::string>();
        // The generated Bind paths begin with the class name, as in "ShopPage/Top/Icon", so the
        // class and its node have to share one name.
        if (type != name) {
            Fail((nodePath.empty() ? name : nodePath) + " carries the binding " + type +
                 ", which must sit on a node of its own name");
            return;
        }
        if (!IsIdentifier(type)) {
            Fail("the binding name " + type + " is not a class name");
            return;
        }
        if (!list.is_array()) {
            Fail(type + ": \"bind\" must be a list of node paths");
            return;
        }
        // Both are sets: `names` catches repeats, while `headers` drops duplicates and sorts the
        // includes so the same template gives the same text.
        std::set<std::string> names, headers;
        for (const auto& entry : list) {
            if (!entry.is_string()) {
                Fail(type + ": \"bind\" must be a list of node paths");
                continue;
            }
            const std::string path = entry.get<std::string>();
            if (path.empty()) {
                Fail(type + " binds an empty path (its own node is not bound)");
                continue;
            }
            // Follows the path one segment at a time from the binding's own node, not from the
            // template root.
            const Json* at = &node;
            bool ok = true;
            size_t pos = 0;
            // The "<=" lets a trailing slash be caught. For "Top/" the first pass sets pos to 4,
            // which equals the size; the second pass then sees an empty segment and fails. With
            // "<" the path would be accepted as "Top".
            while (ok && pos <= path.size()) {
                size_t slash = path.find('/', pos);
                std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
                bool ambiguous = false;
                const Json* next = part.empty() ? nullptr : Child(*at, part, &ambiguous);
                // Has to come before the null check: duplicates do return a node, and binding it
                // would silently pick one of them.
                if (ambiguous) {
                    Fail(type + " binds " + type + "/" + path + ", but two nodes there are named " + part);
                    ok = false;
                    break;
                }
                if (!next) {
                    Fail(type + " binds " + type + "/" + path + ", which is not in the template");
                    ok = false;
                    break;
                }
                at = next;
                if (slash == std::string::npos) break;
                pos = slash + 1;
            }
            if (!ok) continue;
            BindGen::BoundNode bn;
            bn.name = (*at)["name"].get<std::string>();
            bn.path = path;
            // Two paths are kept because they serve different outputs: `path` is relative to the
            // binding's node for Bind, `fromRoot` is relative to the template root for the shipped
            // references. A binding at "Panel/Item" that binds "Icon" gets "Panel/Item/Icon" here.
            bn.fromRoot = Join(nodePath, path);
            if (!IsIdentifier(bn.name)) {
                Fail(type + " binds " + type + "/" + path + ", whose name is not usable in a field name");
                continue;
            }
            // Field names are built from the node name alone, so "Left/Icon" and "Right/Icon"
            // would both make IconGo. The same path listed twice is refused here too.
            if (!names.insert(bn.name).second) {
                Fail(type + " binds two nodes named " + bn.name + " (" + type + "/" + path + ")");
                continue;
            }
            // The order of the fields is the order of the arguments in the generated Bind call:
            // the node first, then its RectTransform, then the components as the template lists
            // them.
            bn.fields.push_back({bn.name + "Go", "GameObject", "::engine::Node"});
            headers.insert("engine/object/Node.h");
            if (at->contains("rect")) {
                bn.fields.push_back({bn.name + "Trans", "RectTransform", "::engine::RectTransform"});
                headers.insert("engine/ui/RectTransform.h");
            }
            // Go and Trans are taken from the start, even on a node without "rect", so a component
            // whose suffix is one of them is reported instead of clashing with the fields above.
            std::set<std::string> suffixes = {"Go", "Trans"};
            if (at->contains("components") && (*at)["components"].is_array()) {
                for (const auto& c : (*at)["components"]) {
                    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
                    const std::string kind = c["type"].get<std::string>();
                    // Already covered by the "rect" test above; going on would report a clash with
                    // the reserved Trans.
                    if (kind == "RectTransform") continue;
                    const KindInfo* info = FindKind(kind);
                    // A kind without a row in kKinds is still looked up under its own name. That
                    // separates a kind that is never bound, which is skipped, from one that should
                    // get a field but has no C++ type here.
                    const char* suffix = info ? Suffix(info->tableKind) : Suffix(kind);
                    if (!suffix) continue;  // not a kind bindings point at
                    if (!info) {
                        Fail(type + "/" + path + ": the generator knows no C++ type for " + kind);
                        continue;
                    }
                    // The set is per node and compares suffixes, not kinds: a Text and a LangText
                    // on one node both count as Text and would produce the same field name.
                    if (!suffixes.insert(suffix).second) {
                        Fail(type + "/" + path + " has two components with the field suffix " + suffix);
                        continue;
                    }
                    bn.fields.push_back({bn.name + suffix, kind, info->cppType});
                    headers.insert(info->header);
                }
            }
            b.nodes.push_back(std::move(bn));
        }
        b.headers.assign(headers.begin(), headers.end());
        // The binding is added even when some of its entries failed and were left out, so `out`
        // may be used only if no error was reported.
        out->push_back(std::move(b));
    }

    void Walk(const Json& node, const std::string& parentPath, bool isRoot) {
        // A node without a string name is passed over together with everything below it, and
        // without an error.
        if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) return;
        const std::string name = node["name"].get<std::string>();
        // The root's own name is left out of the paths. Under root "Page", the node "Panel" with a
        // child "Item" gives "Panel" and then "Panel/Item".
        const std::string here = isRoot ? "" : Join(parentPath, name);
        if (node.contains("components") && node["components"].is_array()) {
            for (const auto& c : node["components"]) {
                // What marks a binding is the "bind" key inside "fields", not the component's
                // type; the type then becomes the class name.
                if (!c.is_object() || !c.contains("fields") || !c["fields"].is_object() ||
                    !c["fields"].contains("bind"))
                    continue;
                if (!c.contains("type") || !c["type"].is_string()) continue;
                Read(node, here, c["type"].get<std::string>(), c["fields"]["bind"]);
            }
        }
        if (node.contains("children") && node["children"].is_array())
            for (const auto& c : node["children"]) Walk(c, here, false);
    }
};

// Only the last segment of a bound path is checked as an identifier, so the segments before it may
// hold quotes or backslashes that would end or alter the generated string literal.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// "/" + path, or nothing when the node is the binding's own.
std::string BindPath(const BindGen::Binding& b, const BindGen::BoundNode& n) {
    return b.className + (n.path.empty() ? "" : "/" + n.path);
}

bool WriteIfChanged(const std::string& path, const std::string& text, int* written, std::vector<std::string>* errors) {
    auto old = engine::Files::ReadAll(path);
    // An unchanged file is left alone and keeps its modification time, so a build does not
    // recompile what includes it. It counts as success but not in `written`.
    if (old && *old == text) return true;
    std::error_code ec;
    // The error code is not examined; if the folder could not be made, the write below fails and
    // reports the path.
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (!engine::Files::WriteAll(path, text)) {
        errors->push_back("cannot write " + path);
        return false;
    }
    ++*written;
    return true;
}

}  // namespace

bool BindGen::Read(const Json& doc, const std::string& where, std::vector<Binding>* out,
                   std::vector<std::string>* errors) {
    // Success is judged by errors added during this call, so the list may already hold those of
    // other templates.
    const size_t before = errors->size();
    if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) {
        errors->push_back(where + ": not a template (no \"root\")");
        return false;
    }
    Walker w{where, out, errors};
    w.Walk(doc["root"], "", true);
    return errors->size() == before;
}

// Expects a Binding from a Read without errors, since names and types are pasted in unchecked. The
// methods declared here are the ones Source defines, so the two must change together.
std::string BindGen::Header(const Binding& b) {
    std::string h;
    h += "#pragma once\n";
    h += "// Generated by bindgen from " + b.source + ":\n// the binding of its view. Edit the template, not this.\n";
    for (const auto& inc : b.headers) h += "#include \"" + inc + "\"\n";
    h += "#include \"ui/shell/GameUI.h\"\n\n";
    h += "namespace game {\n\n";
    h += "class " + b.className + " : public GameUI {\n";
    h += "    ENGINE_COMPONENT(" + b.className + ")\n";
    h += "public:\n";
    for (const auto& n : b.nodes)
        for (const auto& f : n.fields) h += "    " + f.cppType + "* " + f.name + " = nullptr;\n";
    if (!b.nodes.empty()) h += "\n";
    h += "    // Dynamic mode: the base references, then each bound node by its path.\n";
    h += "    void Create() override;\n";
    h += "    // Static mode: the template's references to the bound nodes and components.\n";
    h += "    void ReadTemplate(const engine::TemplateReader& reader) override;\n";
    h += "    void WriteTemplate(engine::TemplateWriter& writer) const override;\n";
    h += "};\n\n";
    h += "}  // namespace game\n";
    return h;
}

std::string BindGen::Source(const std::vector<Binding>& all) {
    std::string s;
    s += "// Generated by bindgen from the UI templates: the page bindings. Edit the templates, not this.\n";
    // The includes are sorted here on their own; the class bodies below keep the order of `all`,
    // which the caller has to make stable.
    std::vector<std::string> names;
    for (const auto& b : all) names.push_back(b.className);
    std::sort(names.begin(), names.end());
    for (const auto& n : names) s += "#include \"ui/bindings/" + n + ".h\"\n";
    s += "\n#include \"engine/assets/TemplateFields.h\"\n";
    s += "#include \"engine/object/ComponentFactory.h\"\n\n";
    s += "namespace game {\n";
    for (const auto& b : all) {
        const std::string& c = b.className;
        s += "\nENGINE_REGISTER_COMPONENT(" + c + ");\n\n";
        s += "void " + c + "::Create() {\n";
        // The base runs first in the generated Create, ahead of the Bind calls.
        s += "    GameUI::Create();\n";
        for (const auto& n : b.nodes) {
            s += "    Bind(" + Quote(BindPath(b, n));
            // The fields follow the path in their stored order, for example Bind("ShopPage/Icon",
            // IconGo, IconTrans, IconImg) if the table's suffix for that component were Img.
            for (const auto& f : n.fields) s += ", " + f.name;
            s += ");\n";
        }
        s += "}\n\n";
        s += "void " + c + "::ReadTemplate(const engine::TemplateReader& reader) {\n";
        for (const auto& n : b.nodes)
            for (const auto& f : n.fields) {
                // Nodes and components are read by different calls. The string key must equal the
                // one ShipNode writes, and both use f.name.
                if (f.kind == "GameObject")
                    s += "    reader.NodeRef(" + Quote(f.name) + ", &" + f.name + ");\n";
                else
                    s += "    reader.Ref(" + Quote(f.name) + ", &" + f.name + ");\n";
            }
        // The qualified call runs only the base Create and not the generated one, so the fields
        // filled from references are not looked up again by path.
        s += "    reader.Later([this] { GameUI::Create(); });\n";
        s += "}\n\n";
        // Without nodes the body uses no writer, and the commented-out name avoids an
        // unused-parameter warning.
        const bool any = !b.nodes.empty();
        s += "void " + c + "::WriteTemplate(engine::TemplateWriter& " + (any ? "writer" : "/*writer*/") + ") const {\n";
        for (const auto& n : b.nodes)
            for (const auto& f : n.fields) {
                if (f.kind == "GameObject")
                    s += "    writer.NodeRef(" + Quote(f.name) + ", " + f.name + ");\n";
                else
                    s += "    writer.ComponentRef(" + Quote(f.name) + ", " + f.name + ");\n";
            }
        s += "}\n";
    }
    s += "\n}  // namespace game\n";
    return s;
}

namespace {
// Applies the same test for "bind" as Walker::Walk, then finds the binding by component type. A
// component whose type has no binding keeps its fields as they were.
void ShipNode(Json& node, const std::map<std::string, const BindGen::Binding*>& byName) {
    if (!node.is_object()) return;
    if (node.contains("components") && node["components"].is_array()) {
        for (auto& c : node["components"]) {
            if (!c.is_object() || !c.contains("fields") || !c["fields"].is_object() || !c["fields"].contains("bind"))
                continue;
            auto it = byName.find(c.value("type", std::string()));
            if (it == byName.end()) continue;
            Json refs = Json::object();
            for (const auto& n : it->second->nodes)
                for (const auto& f : n.fields) {
                    if (f.kind == "GameObject")
                        refs[f.name] = {{"node", n.fromRoot}};
                    else
                        refs[f.name] = {{"node", n.fromRoot}, {"component", f.kind}};
                }
            // Replaces the whole object, so "bind" and whatever else stood in "fields" do not
            // reach the shipped template.
            c["fields"] = std::move(refs);
        }
    }
    if (node.contains("children") && node["children"].is_array())
        for (auto& child : node["children"]) ShipNode(child, byName);
}
}  // namespace

Json BindGen::Shipped(const Json& doc, const std::vector<Binding>& bindings) {
    // Points into `bindings`, which must stay unchanged until the walk is done.
    std::map<std::string, const Binding*> byName;
    for (const auto& b : bindings) byName[b.className] = &b;
    // Works on a copy; the parsed source document is left as it was.
    Json out = doc;
    if (out.contains("root")) ShipNode(out["root"], byName);
    return out;
}

bool BindGen::Run(const Options& o, Stats* stats, std::vector<std::string>* errors) {
    Stats st;
    // Asset path -> file; a later root wins, as in the bundle packer.
    std::map<std::string, fs::path> files;
    for (const auto& root : o.sourceRoots) {
        for (const char* top : {"Local/UI", "Resources/UI"}) {
            std::error_code ec;
            fs::path base = fs::path(root) / top;
            // A root need not have both folders; a missing one is no error.
            if (!fs::is_directory(base, ec)) continue;
            for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
                 it.increment(ec)) {
                if (it->is_regular_file() && it->path().extension() == ".prefab")
                    files[fs::relative(it->path(), root).generic_string()] = it->path();
            }
        }
    }
    struct Page {
        std::string assetPath;
        Json doc;
        std::vector<Binding> bindings;
    };
    std::vector<Page> pages;
    // Class names must be unique over all templates because each one names a header file. The
    // first template to use a name is kept for the message.
    std::map<std::string, std::string> definedIn;
    for (const auto& [assetPath, file] : files) {
        auto text = engine::Files::ReadAll(file.string(), 8u << 20);
        std::string why;
        auto doc = text ? engine::JsonUtil::ParseBounded(*text, {8u << 20, 96}, &why) : std::nullopt;
        if (!doc) {
            errors->push_back(assetPath + ": " + (text ? why : "cannot be read"));
            continue;
        }
        Page p{assetPath, std::move(*doc), {}};
        // The result is not needed here, as the errors are tested together after the last
        // template.
        Read(p.doc, assetPath, &p.bindings, errors);
        for (const auto& b : p.bindings) {
            auto [it, fresh] = definedIn.emplace(b.className, assetPath);
            if (!fresh)
                errors->push_back(assetPath + ": the binding " + b.className + " is also made by " + it->second);
        }
        // Templates without a binding are dropped, so no copy of them is shipped.
        if (!p.bindings.empty()) pages.push_back(std::move(p));
    }
    // Tests the whole list, so the caller must pass it in empty; an older entry would stop the
    // run. Up to this point no file has been touched.
    if (!errors->empty()) return false;

    std::vector<Binding> all;
    std::set<std::string> keep;
    const fs::path codeDir = fs::path(o.codeOut) / "ui" / "bindings";
    for (const auto& p : pages) {
        ++st.templates;
        for (const auto& b : p.bindings) {
            ++st.bindings;
            st.nodes += static_cast<int>(b.nodes.size());
            for (const auto& n : b.nodes) st.fields += static_cast<int>(n.fields.size());
            const std::string h = (codeDir / (b.className + ".h")).string();
            if (!WriteIfChanged(h, Header(b), &st.written, errors)) return false;
            keep.insert(h);
            all.push_back(b);
        }
    }
    // Sorted by class so that moving a template to another folder does not reorder Bindings.cpp.
    std::sort(all.begin(), all.end(), [](const Binding& a, const Binding& b) { return a.className < b.className; });
    const std::string src = (codeDir / "Bindings.cpp").string();
    if (!WriteIfChanged(src, Source(all), &st.written, errors)) return false;
    keep.insert(src);
    std::error_code ec;
    // Deletes every entry of this folder that was not made above, so handwritten files must not be
    // kept here. The paths are compared as text, which works because `keep` was built from the
    // same codeDir.
    for (auto it = fs::directory_iterator(codeDir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (!keep.count(it->path().string())) fs::remove(it->path(), ec);

    // Shipped templates; the list of the last run's lets a template that lost its binding stop overriding.
    const fs::path listFile = fs::path(o.codeOut) / "shipped-templates.txt";
    std::set<std::string> shipped;
    for (const auto& p : pages) {
        std::string out;
        // "Resources/" is ten characters long, and the prefix is cut: "Resources/UI/A.prefab" goes
        // to "UI/A.prefab" below resourcesOut. A "Local/" path is kept whole below assetsOut.
        if (p.assetPath.rfind("Resources/", 0) == 0) {
            if (o.resourcesOut.empty()) continue;
            out = (fs::path(o.resourcesOut) / p.assetPath.substr(10)).string();
        } else {
            if (o.assetsOut.empty()) continue;
            out = (fs::path(o.assetsOut) / p.assetPath).string();
        }
        if (!WriteIfChanged(out, Shipped(p.doc, p.bindings).dump(1) + "\n", &st.written, errors)) return false;
        shipped.insert(out);
    }
    // On a first run there is no list and nothing is removed. Each line is an output path exactly
    // as it was written, one per line; after the last newline pos equals the size and the loop
    // ends.
    if (auto old = engine::Files::ReadAll(listFile.string())) {
        size_t pos = 0;
        while (pos < old->size()) {
            size_t nl = old->find('\n', pos);
            std::string line = old->substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
            if (!line.empty() && !shipped.count(line)) fs::remove(line, ec);
            if (nl == std::string::npos) break;
            pos = nl + 1;
        }
    }
    std::string list;
    for (const auto& s : shipped) list += s + "\n";
    // The list is bookkeeping, so it is not counted in the `written` statistic.
    int ignored = 0;
    // Written last: if an earlier step fails, the old list stays and a later run can still find
    // the outdated templates.
    if (!WriteIfChanged(listFile.string(), list, &ignored, errors)) return false;
    // Filled only on success, so after a failure the caller's Stats are unchanged.
    if (stats) *stats = st;
    return true;
}

}  // namespace tools
