#pragma once
// A pool of view items cloned from a template under one parent. Pop reuses the item parked last, or
// clones a new one; Push parks an item inactive. Preload clones `capacity` items up front.
//
//   ItemCache<BoxItem> boxes(GameViewFactory::CreateBoxItem(), boxParent, 10);
//   BoxItem* box = boxes.Pop();
//   ...
//   boxes.Push(box);
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/object/Node.h"

namespace game {

template <class T>
class ItemCache {
public:
    ItemCache(std::shared_ptr<engine::Template> asset, engine::Node* parent, int capacity)
        : _asset(std::move(asset)), _parent(parent), _capacity(capacity) {
        _cache.reserve(capacity > 0 ? static_cast<size_t>(capacity) : 0);
    }

    // Active; null when the template cannot be cloned (or the parent is gone).
    T* Pop() {
        while (!_cache.empty()) {
            T* item = _cache.back().GetLive();
            _cache.pop_back();
            if (!item) continue;  // destroyed while parked
            item->GetNode()->SetActive(true);
            return item;
        }
        return Make();
    }

    void Push(T* item) {
        if (!item) return;
        _cache.emplace_back(item);
        item->GetNode()->SetActive(false);
    }

    void Preload() {
        for (int i = 0; i < _capacity; ++i) Push(Make());
    }

    size_t ParkedCount() const { return _cache.size(); }

private:
    T* Make() {
        engine::Node* parent = _parent.GetLive();
        engine::Node* node = _asset && parent ? _asset->Instantiate(parent) : nullptr;
        if (!node) return nullptr;
        node->SetActive(true);
        T* item = node->GetComponent<T>();
        return item ? item : node->AddComponent<T>();
    }

    std::vector<engine::Handle<T>> _cache;
    std::shared_ptr<engine::Template> _asset;
    engine::Handle<engine::Node> _parent;
    int _capacity;
};

}  // namespace game
