#pragma once
// Creates components by class name, for templates and bindings.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"

namespace engine {

class ComponentFactory {
public:
    using Creator = std::function<std::unique_ptr<Component>()>;

    static void Register(std::string_view className, Creator creator);
    static bool IsRegistered(std::string_view className);
    // Null when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view className);
    static std::vector<std::string> Names();

    template <class T>
    static void Register() {
        Register(T::kClassName, [] { return std::unique_ptr<Component>(new T()); });
    }
};

template <class T>
struct ComponentRegistrar {
    ComponentRegistrar() { ComponentFactory::Register<T>(); }
};

}  // namespace engine

// Registers a component type with the factory at start-up; use once in its .cpp file.
#define ENGINE_REGISTER_COMPONENT(Type) \
    static const ::engine::ComponentRegistrar<Type> ws_component_registrar_##Type {}
