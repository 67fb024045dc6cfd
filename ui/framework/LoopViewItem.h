#pragma once
// What a loop view's create callback hands back: the item's scene object and whatever the owner wants
// carried with it (a view component, a record). Both are fixed once made.
#include <any>
#include <utility>

#include "engine/object/Node.h"

namespace game {

class LoopViewItem {
public:
    LoopViewItem() = default;
    explicit LoopViewItem(engine::Node* obj, std::any param = {}) : _obj(obj), _param(std::move(param)) {}

    engine::Node* Obj() const { return _obj; }
    const std::any& Param() const { return _param; }
    // The carried object as T, or null when it is something else.
    template <class T>
    T ParamAs() const {
        const T* p = std::any_cast<T>(&_param);
        return p ? *p : T{};
    }

private:
    engine::Node* _obj = nullptr;
    std::any _param;
};

}  // namespace game
