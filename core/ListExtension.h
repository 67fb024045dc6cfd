#pragma once
// Capacity for lists that are refilled every rebuild (the image mirror's vertex lists).
#include <vector>

namespace game {

class ListExtension {
public:
    // Raises the capacity to `capacity`; never lowers it and never touches the content.
    template <class T>
    static void Reserve(std::vector<T>& list, int capacity) {
        if (capacity > 0 && list.capacity() < static_cast<size_t>(capacity))
            list.reserve(static_cast<size_t>(capacity));
    }
};

}  // namespace game
