#pragma once
// A page's registration: its id, drawing layer, page class, binding class (whose name keys the page's
// template path) and queue priority. Made once at registration and never changed.
#include <functional>
#include <string>
#include <string_view>

#include "engine/object/Node.h"
#include "ui/framework/BaseUILayer.h"
#include "ui/framework/BaseUIType.h"

namespace game {

class BasePage;

struct UIInfo {
    const ::game::BaseUIType* UIType = nullptr;
    const BaseUILayer* Layer = nullptr;
    std::string PageType;
    std::string BaseUI;
    int QueuePriority = 0;
    // Adds the page component of class PageType to a page root.
    std::function<BasePage*(engine::Node* root)> MakePage;

    template <class TPage>
    static UIInfo Of(const ::game::BaseUIType& type, const BaseUILayer& layer, std::string_view binding,
                     int queuePriority = 0) {
        return UIInfo{&type,
                      &layer,
                      std::string(TPage::kClassName),
                      std::string(binding),
                      queuePriority,
                      [](engine::Node* root) -> BasePage* { return root->AddComponent<TPage>(); }};
    }
};

}  // namespace game
