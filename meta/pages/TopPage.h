#pragma once
// The top bar over every screen. Its left slot shows Back, Settings (with a red dot for unread support
// messages) or Back with the Dictionary; its right slot the shop with the coin counter. Each page with a
// TopInfo says what it needs, and the bar slides the old content out and the new in. It counts its own
// shown coin number up or down as coins arrive, pulses when a coin lands, and can be raised above a
// dialog to point at the shop. Opened once at start-up; never in the back stack.
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"
#include "meta/home/ClickCounter.h"
#include "ui/shell/GamePage.h"

namespace game {

class TopUI;
class BaseUILayer;

class TopPage : public GamePage {
    ENGINE_COMPONENT(TopPage)
public:
    static constexpr float EnterAnimTime = 0.43f;
    static constexpr float ExitAnimTime = 0.5f;
    static constexpr float LeftHideOffset = -355;
    static constexpr float RightHideOffset = 550;
    static constexpr int MaxCoin = 999999;
    static constexpr const char* CoinFlyTransform = "CoinFlyTransform";
    static constexpr const char* ShopEntranceTransform = "ShopEntranceTransform";

    void Init() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void AddEvent() override;
    void RemoveEvent() override;

    // ---- messages ----
    void TopRefresh(::game::TopInfo topInfo, const ::game::BaseUIType* uiType);
    void TopRefreshNoAnim(::game::TopInfo topInfo, const ::game::BaseUIType* uiType);
    void TopHide();
    void AddCoin(int count);
    void SyncCoin();
    void CoinAnim();
    void CheckCoin();
    void UpdateTopClick(bool canClick);
    void RedDotUpdate(bool hasMessage);
    void HighlightShop(bool highlight, const BaseUILayer* uiLayer);

    // ---- buttons ----
    void OnClickBack();
    void OnClickSetting();
    void OnClickShop();
    void OnClickDicBtn();

    void InitTop();
    // The click counter alone, buttons untouched.
    void SetCanClick(bool flag) { _click.Update(flag); }

    int CoinNum() const { return _coinNum; }
    bool CanClick() const { return _click.CanClick(); }
    int CanClickFlag() const { return _click.Flag(); }
    LeftState CurrentLeft() const { return _leftState; }
    RightState CurrentRight() const { return _rightState; }
    TopUI* UI() const { return _ui; }

private:
    void InitLeft();
    void InitRight();
    void UpdateToState(const ::game::TopInfo& topInfo);
    void UpdateLeft(LeftState leftState);
    void UpdateRight(RightState rightState);
    // An element the old and the new state share is left to the enter alone: two slides on one element
    // would leave it where the longer one ends (out of sight).
    void TopLeftExit(LeftState next);
    void TopLeftEnter(LeftState previous);
    void TopRightExit();
    void TopRightEnter();
    bool IsNewbie() const;
    void ApplyClick();
    void ShowCoin(int value);
    // The left slot's element(s) that `state` shows as it comes in (`entering`) or goes out.
    std::vector<engine::RectTransform*> LeftElements(LeftState state, bool entering) const;

    TopUI* _ui = nullptr;
    ClickCounter _click;
    LeftState _leftState = LeftState::None;
    RightState _rightState = RightState::None;
    engine::SequencePtr _leftEnterSequence, _leftExitSequence, _rightEnterSequence, _rightExitSequence;
    int _coinNum = 0;
    engine::SequencePtr _coinSequence;
    engine::TweenerPtr<int> _coinAddSequence;
};

}  // namespace game
