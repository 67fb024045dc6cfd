#pragma once
// The built-in resources: files under <streaming assets>/Resources, named by resource path without
// extension ("BundleSettings", "UI/Loading/Prefab/LoadingUI"). Never reference counted.
#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {
class Node;
}

namespace game {

class ResMgr {
public:
    // The shared asset of that path, or null (no log) when missing or of another type.
    template <class T = engine::Asset>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path));
    }
    // A template resource instantiated as a new child of `parent` (local transform kept); null when
    // missing or when no template layer is installed.
    static engine::Node* LoadInstance(const std::string& path, engine::Node* parent);
    static std::shared_ptr<engine::Asset> LoadAsset(const std::string& path);
    // Frees pages marked for removal, waits a frame, drops resources nothing else holds.
    static void UnloadGameAssets();
    // Drops every cached resource that nothing else holds.
    static void ForceUnloadAssets();
    // The folder resources are read from (tests point it elsewhere); empty means the default.
    static void SetRoot(std::string root);
};

}  // namespace game
