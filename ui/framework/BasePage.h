#pragma once
// A page: a component on the page's root node, created on first opening, hidden when closed and reused.
// Show and hide go through PlayInAnimation / PlayOutAnimation so pages may animate.
#include <functional>
#include <memory>

#include "engine/object/Component.h"
#include "ui/framework/UIType.h"

namespace game {

class BasePage : public engine::Component {
public:
    const BaseUIType* UIType = nullptr;
    const BaseUILayer* Layer = nullptr;
    bool IsOpen = false;
    bool IsPlaying = false;
    // Destroyed rather than kept when it closes.
    bool IsRemove = false;
    bool IsShowAnim = true;

    // Once, when the page is created.
    virtual void Init() {}
    // Every opening, before it shows.
    virtual void Prepare(std::shared_ptr<PageArg> /*arg*/) {}
    virtual void AddEvent() {}
    virtual void RemoveEvent() {}
    // The completion must run exactly once.
    virtual void PlayInAnimation(std::function<void()> complete) { complete(); }
    virtual void PlayOutAnimation(std::function<void()> complete) { complete(); }
    virtual void InAnimComplete() {}
    virtual void OutAnimComplete() {}
    // Per frame while open (the UI manager's tick).
    virtual void OnUpdate() {}
    // The back key reached this page; true when it was handled.
    virtual bool OnBack() { return false; }
    // The page closes itself.
    virtual void CloseUI();
};

}  // namespace game
