#pragma once
// The base component of every page, on the page's root. The page manager runs its steps: creation, open
// (prepare, show, subscribe), close (unsubscribe, hide, finish), removal; covering and revealing on the back
// stack; back-key handling; per-frame work. A page is shown and hidden by switching its canvas and hit
// tester, never its node, so a hidden page keeps its state.
//
// Every animated show or hide holds input (SetInputActive(false)) until its completion. A page destroyed
// before a completion came gives back what it still holds.
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "ui/framework/BaseBackPriority.h"
#include "ui/framework/BasePopupType.h"
#include "ui/framework/BaseUI.h"
#include "ui/framework/BaseUIType.h"
#include "ui/framework/PageArg.h"

namespace game {

class AbstractUIManager;

class BasePage : public engine::Component {
public:
    using Callback = std::function<void()>;

    float InDuration = 0.3f;
    float OutDuration = 0.2f;
    const ::game::BaseUIType* BaseUIType = nullptr;
    ::game::BaseUI* BaseUI = nullptr;
    const BasePopupType* Popup = &BasePopupType::Scale;
    const BasePopupType* Disappear = &BasePopupType::Scale;
    bool IsOpening = false;
    bool IsShowAnim = true;
    bool IsRemove = false;
    bool IsPlaying = false;
    bool CanEnterStack = false;
    const ::game::BaseBackPriority* BaseBackPriority = nullptr;
    bool InputActive = false;

    // --- called by the page manager ---
    void OnCreate(AbstractUIManager* manager, const ::game::BaseUIType& id);
    void OnOpen(std::shared_ptr<PageArg> arg);
    // `callback` runs once the page has hidden. A close asked for while one is hiding keeps the first
    // completion and adds its own after it; the page unsubscribes once.
    void OnClose(Callback callback, bool closeAnim);
    // A close is in progress (hiding).
    bool IsClosing() const { return _closing; }

    // --- steps ---
    void Show(bool isShowAnim);
    void Hide(bool isShowAnim);
    void HideDone();

    virtual void SetInputActive(bool isActive);
    virtual void SetVisible(bool isVisible);
    virtual void Init() {}
    virtual void PostInit() {}
    virtual void SetOrder(int order);
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual bool OnBack();
    virtual void Prepare(std::shared_ptr<PageArg> /*arg*/) { IsOpening = true; }
    virtual void Clear() { IsOpening = false; }
    virtual bool OnBackCheck();
    virtual void CloseUI() {}
    virtual void AddEvent() {}
    virtual void RemoveEvent() {}
    virtual void InAnimComplete() {}
    virtual void OutAnimComplete() {}
    virtual void OnUpdate() {}
    virtual void OnRemove() {}
    virtual void PlayInAnimation(Callback callback);
    virtual void PlayOutAnimation(Callback callback);

    // Gives back every input hold of an animation that has not completed (the page goes away).
    void ReleaseHeldInput();
    // Input holds of animations still running.
    int HeldInputCount() const { return static_cast<int>(_heldInput.size()); }

    // The manager that made the page; null once it is gone.
    AbstractUIManager* Manager() const;
    // The page canvas's sorting order (0 without a canvas).
    int Order() const;

    void OnDestroy() override;

protected:
    engine::Handle<AbstractUIManager> _manager;
    Callback _closeCallback;

private:
    struct InputHold {
        bool released = false;
    };
    enum class Running { None, Show, Hide };

    std::shared_ptr<InputHold> HoldInput();
    // Marks an animation of `kind` running, holds input, and gives the completion to hand to it.
    Callback StartAnimation(Running kind);
    void ReleaseInput(const std::shared_ptr<InputHold>& hold);

    std::vector<std::shared_ptr<InputHold>> _heldInput;
    // Which animation is running, and its number: a completion of an animation that was overtaken only
    // gives back its input.
    Running _running = Running::None;
    unsigned _animation = 0;
    bool _closing = false;
};

}  // namespace game
