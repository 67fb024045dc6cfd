#pragma once
// The page-binding generator: reads the UI templates, and for each binding a template marks writes its
// `<Name>` class (a GameUI with one field per bound node and component kind, named with the game's suffix
// table) and the template the game ships, whose binding component points at those nodes and components.
// A bound node the template no longer holds fails the run with the node's path.
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace tools {

class BindGen {
public:
    // One field of a bound node: `<Node><Suffix>`.
    struct Field {
        std::string name;     // CloseBtnUIButton
        std::string kind;     // the component's class name; "GameObject" for the node itself
        std::string cppType;  // ::game::UIButton
    };
    struct BoundNode {
        std::string name;      // the node's own name
        std::string path;      // below the binding's node ("Content/CloseBtn")
        std::string fromRoot;  // below the template root (what the template's references hold)
        std::vector<Field> fields;
    };
    struct Binding {
        std::string className;  // the binding's node name and its component type
        std::string source;     // the template it came from (asset path)
        std::vector<BoundNode> nodes;
        std::vector<std::string> headers;  // of the field types
    };

    // The bindings one template document marks; false, with the reasons in `errors` (each naming
    // `where` and the node path), when a mark does not hold.
    static bool Read(const engine::Json& doc, const std::string& where, std::vector<Binding>* out,
                     std::vector<std::string>* errors);
    // The class declaration of one binding.
    static std::string Header(const Binding& b);
    // The definitions of every binding (one translation unit).
    static std::string Source(const std::vector<Binding>& all);
    // `doc` as the game loads it: every binding component's fields become references to its nodes.
    static engine::Json Shipped(const engine::Json& doc, const std::vector<Binding>& bindings);

    struct Options {
        std::vector<std::string> sourceRoots;  // asset trees; templates are the *.prefab under Local/UI, Resources/UI
        std::string codeOut;                   // <codeOut>/ui/bindings/
        std::string assetsOut;                 // shipped Local/... templates
        std::string resourcesOut;              // shipped Resources/... templates (without the "Resources/")
    };
    struct Stats {
        int templates = 0;  // templates holding a binding
        int bindings = 0;
        int nodes = 0;
        int fields = 0;
        int written = 0;  // files whose content changed
    };
    // Reads every template, then writes only when all hold; files are rewritten only when they change and
    // generated files of bindings that are gone are removed.
    static bool Run(const Options& o, Stats* stats, std::vector<std::string>* errors);
};

}  // namespace tools
