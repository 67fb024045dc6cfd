#pragma once
// The game's effect manager: it knows the effect catalogue, loads templates from the bundles, parks the
// three effects that play most often, builds requests on UI layers, keeps the one toast on screen, and runs
// the coin and item flights several pages share. Reached as GameMgr::Inst->PfxMgr.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/ButterFlySpectacle.h"
#include "play/model/CollectItemType.h"
#include "ui/effects/AbstractPfxManager.h"
#include "ui/effects/PfxType.h"
#include "ui/framework/UIType.h"

namespace game {

class ToastPfx;

class PfxMgr : public AbstractPfxManager {
    ENGINE_COMPONENT(PfxMgr)
public:
    using OnFinish = std::function<void(PfxBehaviour*)>;
    static constexpr const char* CoinFlyTransform = "CoinFlyTransform";

    std::vector<PfxType> _needJoinPool{PfxType::CoinCollect, PfxType::LineViewAnim, PfxType::CoinCollect2};
    engine::Handle<ToastPfx> toastPfx;

    // Adds the manager to `go` (the game manager's object) and initialises it.
    static PfxMgr* Create(engine::Node* go);
    void Init();
    void Release();
    bool CheckRecycleCondition(int pfxType) const override;

    // The shortcuts: each builds a request (unlisted fields keep their constructed values) on the given
    // parent, or the PlayEffect layer, and shows it. A 0 duration is passed on as 0; template settings still win.
    using AbstractPfxManager::Show;
    void Show(PfxType type, engine::Vec3 originPos, engine::Vec3 targetPos, PfxArg arg1 = {}, int arg0 = 0,
              float duration = 1, float stay = -1, float delay = -1, float delayDestroy = -1,
              OnFinish onFinish = nullptr, engine::Node* parent = nullptr);
    // Returns the request as built, for callers that recycle it or need its id.
    PfxInfo Show(PfxType type, engine::Vec3 originPos, PfxArg arg1, int arg0 = 0, float duration = 1, float stay = -1,
                 float delay = -1, float delayDestroy = -1, engine::Node* parent = nullptr,
                 OnFinish onFinish = nullptr);
    void Show(PfxType type, engine::Vec3 originPos, const BaseUILayer& uiLayer, PfxArg arg1 = {}, int arg0 = 0,
              float duration = 1, float stay = -1, float delay = -1, float delayDestroy = -1,
              engine::Node* parent = nullptr, OnFinish onFinish = nullptr);
    void Show(PfxType type, engine::Vec3 originPos, engine::Vec3 targetPos, engine::Vec3 originScale,
              engine::Vec3 targetScale, PfxArg arg1 = {}, int arg0 = 0, float duration = 1, float stay = -1,
              float delay = -1, float delayDestroy = -1, OnFinish onFinish = nullptr, engine::Node* parent = nullptr);
    void Show(PfxType type, engine::Vec3 originPos, engine::Vec3 targetPos, engine::Node* parent, OnFinish onFinish);
    void Show(PfxType type, PfxArg arg1, int arg0 = 0, float duration = 1, float stay = -1, float delay = -1,
              float delayDestroy = -1);

    // A short, already translated text on the Effect layer, replacing the toast on screen.
    void ShowToast(const std::string& text);
    void HideToast();
    void AddToastPfx(ToastPfx* toast);
    // Forgets the tracked toast when it is this one.
    void RemoveToastPfx(ToastPfx* toast);
    ToastPfx* TrackedToast() const;

    // Coins credited on screen: flying from `from` to the coin counter, or at once. The store was already
    // credited; AddCoin only moves the display. Returns the flight's request when one flies.
    std::optional<PfxInfo> DoAddStackOfCoins(int count, bool hasFlyAnim, engine::Node* from,
                                             std::function<void()> callback = nullptr,
                                             const BaseUILayer* uiLayer = nullptr);
    // A letter box's item leaving its box: a coin flies to the counter, anything else stays where it is.
    static void PlayBoxItemCollectPfx(CollectItemType boxItemType, engine::Vec3 pos, engine::Vec3 scale);
    // Butterfly tokens flying from where they were won to the scene's token counter, on the Effect layer. When
    // they land the counters count up, and the token guide opens, or else the scene's progress step runs.
    static void PlayTokenCollectPfx(ButterFlySpectacle spectacle);
    // A journey letter crumb flying along a bent path (nothing calls it today).
    static void PlayCrumbsFlyPfx(engine::Vec3 originPos, engine::Vec3 targetPos, engine::Vec3 scale,
                                 const std::string& letter, float flyTime);

    // The node of a UI layer, or null (the default root) without a page manager.
    static engine::Node* LayerNode(const BaseUILayer& layer);

protected:
    engine::Node* Load(const std::string& path, engine::Node* parent) override;

private:
    // A request with the shortcuts' common arguments; the parent defaults to the PlayEffect layer.
    PfxInfo Build(PfxType type, engine::Vec3 originPos, engine::Node* parent, PfxArg arg1 = {}, int arg0 = 0,
                  float duration = 1, float stay = -1, float delay = -1, float delayDestroy = -1,
                  OnFinish onFinish = nullptr) const;
};

}  // namespace game
