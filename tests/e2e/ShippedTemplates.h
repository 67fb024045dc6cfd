#pragma once
// Every page and item template the game ships, and a way to build one as the game would: the built-in ones
// (assets/Resources) through the resource loader, the rest from their bundles.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/bundles/AssetBundleMgr.h"
#include "core/bundles/ResMgr.h"
#include "engine/assets/Template.h"
#include "engine/object/Node.h"

namespace game::test {

// Paths under assets/, sorted: "Local/UI/..." and "Resources/UI/...".
inline std::vector<std::string> ShippedTemplatePaths() {
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(WS_SOURCE_DIR) / "assets";
    std::vector<std::string> paths;
    for (const char* top : {"Local/UI", "Resources/UI"})
        for (const auto& e : fs::recursive_directory_iterator(assets / top))
            if (e.path().extension() == ".prefab") paths.push_back(fs::relative(e.path(), assets).generic_string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The template at `path` (one of ShippedTemplatePaths) built under `parent`; null when it cannot be.
inline engine::Node* BuildShippedTemplate(const std::string& path, engine::Node* parent) {
    static const std::string builtIn = "Resources/", extension = ".prefab";
    if (path.rfind(builtIn, 0) == 0) {
        const std::string name = path.substr(builtIn.size(), path.size() - builtIn.size() - extension.size());
        return ResMgr::LoadInstance(name, parent);
    }
    auto t = AssetBundleMgr::LoadBundle<engine::Template>(path);
    return t ? t->Instantiate(parent) : nullptr;
}

// Destroys what BuildShippedTemplate built and lets go of its bundle.
inline void ReleaseShippedTemplate(const std::string& path, engine::Node* root) {
    if (root) root->Destroy();
    if (path.rfind("Resources/", 0) != 0) AssetBundleMgr::UnloadAbAndAssets(path);
}

}  // namespace game::test
