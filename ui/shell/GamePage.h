#pragma once
// The base of all the game's pages: the game's page defaults, the pop sounds, the top bar request, closing
// on a tap on the backdrop, all UI input held while a page animates, and the game's four animation kinds
// (Full, Part, Anim, GuideAnim) in place of the framework's.
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/ui/EventHandlers.h"
#include "ui/framework/BasePage.h"
#include "ui/framework/PopupType.h"
#include "ui/shell/GameUI.h"
#include "ui/shell/TopInfo.h"

namespace game {

class GamePage : public BasePage, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // A tap on the page's backdrop (its root, not a child) closes it.
    bool ClickBlankClose = false;
    // Pop-in on opening, pop-out when the page closes itself.
    bool PlayDefaultSound = false;
    // What the top bar shows while the page is open; none leaves the top bar alone.
    std::optional<::game::TopInfo> TopInfo;
    bool HasBlurBg = false;

    // Locks the page's blocker and one hold of the global input lock.
    void SetInputActive(bool isActive) override;
    void Init() override;
    void PostInit() override;
    void SetOrder(int order) override;
    void OnCover() override;
    void OnReveal() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void Clear() override;
    void CloseUI() override;
    void InAnimComplete() override;
    void PlayInAnimation(Callback callback) override;
    void PlayOutAnimation(Callback callback) override;

    // The page's fixed texts.
    virtual void LocaleTranslate() {}
    void OnPointerDown(engine::PointerEventData& /*e*/) override {}
    void OnPointerUp(engine::PointerEventData& e) override;
    // Told the page canvas's sorting layer and order + 5 whenever the page's order is set; pages with
    // particles or nested canvases sort them here.
    virtual void SortingLayer(const std::string& /*layerName*/, int /*order*/) {}
    // Closes now, or once the show animation has ended.
    virtual void SafeCloseUI();

    // The page's own blocker only.
    void SetInputActivePage(bool isActive);
    void DelaySetInputActivePage(bool isActive, float seconds);
    // False when the page has no blur background.
    bool SetBlurBgState(bool state);

    GameUI* GetGameUI() const { return _gameUI; }

protected:
    GameUI* _gameUI = nullptr;
    bool _waitClose = false;
    engine::Vec3 _scaleBig{1.05f, 1.05f, 1.05f};

private:
    // Runs `callback` after a fixed wait (the page clips' own lengths do not count).
    void After(float seconds, Callback callback);
    bool PlayClip(const char* clip, float wait, Callback& callback);
};

}  // namespace game
