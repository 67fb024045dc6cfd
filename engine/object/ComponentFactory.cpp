/*
 * Keeps one map from class name to a function that builds the component, so a component can be
 * made from its name alone: registering fills the map, and creating looks the name up and calls
 * what it finds.
 */
#include "engine/object/ComponentFactory.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, ComponentFactory::Creator, std::less<>>& Registry() {
    // Built on first use, so registrars that run during static initialisation in other .cpp files
    // find it ready in whatever order they run.
    static std::map<std::string, ComponentFactory::Creator, std::less<>> registry;
    return registry;
}
}  // namespace

void ComponentFactory::Register(std::string_view className, Creator creator) {
    // Registering a name again replaces its creator.
    Registry()[std::string(className)] = std::move(creator);
}

bool ComponentFactory::IsRegistered(std::string_view className) { return Registry().count(className) > 0; }

std::unique_ptr<Component> ComponentFactory::Create(std::string_view className) {
    auto it = Registry().find(className);
    if (it == Registry().end()) return nullptr;
    return it->second();
}

std::vector<std::string> ComponentFactory::Names() {
    std::vector<std::string> names;
    for (const auto& [name, creator] : Registry()) names.push_back(name);
    return names;
}

}  // namespace engine
