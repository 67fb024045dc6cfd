#pragma once
// Templates: JSON node trees (names, rectangles, components and their fields, children), instantiated under
// a parent by asset path. The format is described in docs/templates.md.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/io/Json.h"
#include "engine/object/Node.h"

namespace engine {

class Scene;

class Template : public Asset {
public:
    Template(std::string path, Json root) : Asset(std::move(path), AssetKind::Template), _root(std::move(root)) {}

    // Null, with the reason in `error`, when the text is not a template (bad JSON, too big or too deep,
    // wrong structure). Nothing is built from a template that failed to parse.
    static std::shared_ptr<Template> Parse(std::string_view text, const std::string& path,
                                           std::string* error = nullptr);
    // By asset path through the loader (default: a file under the streaming-assets folder); cached.
    static std::shared_ptr<Template> Load(const std::string& assetPath);
    using Loader = std::function<std::optional<std::string>(const std::string& assetPath)>;
    static void SetLoader(Loader loader);
    static void ClearCache();

    // A new copy of the tree under `parent` (a scene root when null: give the scene); null on failure.
    Node* Instantiate(Node* parent) const;
    Node* Instantiate(Scene& scene, Node* parent = nullptr) const;
    // Loads and instantiates; null (logged) when either fails.
    static Node* Instantiate(const std::string& assetPath, Node* parent);

    // The tree below and including `root`, as a template document.
    static Json Save(const Node* root);

    const Json& Document() const { return _root; }

    // Makes the asset layer decode template entries into Templates and instantiate them (idempotent).
    static void InstallAssetSupport();

private:
    Json _root;
};

}  // namespace engine
