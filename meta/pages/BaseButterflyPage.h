#pragma once
// The butterfly scene: the chosen hatched butterflies flying between waypoints, the chrysalis bar toward the
// next hatch, the token counter, the next opening date while the activity is closed, and the Close, Help,
// Continue, Collection and Select buttons. When a hatch is possible it leads into the hatching dialog and
// welcomes the new butterfly with a fly-in. The concrete scene page binds the widgets of its view.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data/ButterFlySpectacle.h"
#include "engine/base/Math.h"
#include "meta/butterfly/ButterflyFrom.h"
#include "ui/shell/GamePage.h"
#include "ui/shell/ItemCache.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Node;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ButterflyChrysalisProgress;
class ButterflyFly;
class ButterflyTokenContent;
class UIButton;
class WaypointSlots;

class BaseButterflyPage : public GamePage {
public:
    static constexpr float TimeDelay = 0.2f;
    static constexpr float TimeDelay2 = 0.5f;
    static constexpr float TimeAlpha = 0.5f;
    static constexpr int ButterflyPoolCapacity = 5;

    // Set by the concrete page before the base set-up runs.
    engine::Text* titleText = nullptr;
    engine::Text* continueText = nullptr;
    UIButton* closeUIButton = nullptr;
    UIButton* helpUIButton = nullptr;
    UIButton* continueUIButton = nullptr;
    UIButton* collectionUIButton = nullptr;
    UIButton* selectUIButton = nullptr;
    engine::Node* butterflyContentTrans = nullptr;
    engine::Canvas* butterflyContentCanvas = nullptr;
    engine::RectTransform* baseTrans = nullptr;
    engine::Node* collectRedDotGo = nullptr;
    engine::Text* timeText = nullptr;
    engine::Node* timeGo = nullptr;
    WaypointSlots* waypoint = nullptr;
    ButterflyTokenContent* token = nullptr;
    ButterflyChrysalisProgress* chrysalisProgress = nullptr;
    engine::CanvasGroup* contentCanvasGroup = nullptr;

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> args) override;
    void Clear() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void InAnimComplete() override;
    void OnRemove() override;
    void PlayInAnimation(Callback callback) override;
    void PlayOutAnimation(Callback callback) override;
    void SortingLayer(const std::string& layerName, int order) override;
    virtual void Adapter();
    virtual void OnCheckReferenceEquals() = 0;

    // The fit of the background: f = max(a, b) / min(a, b) with a = W / RW, b = H / RH; on a screen taller
    // than the reference the anchored position is multiplied by f too.
    static float AdapterFactor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight);

    // ---- handlers ----
    void CollectButterFly(int id, engine::Vec3 beginPos);
    void UnlockButterFly(int id);
    void ChooseButterFly(ButterFlySpectacle spectacle, int slot, int id);
    void CancelChooseButterFly(ButterFlySpectacle spectacle, int id);
    void SelectShowButterFly(ButterFlySpectacle spectacle);
    void CheckHaveCanCollectButterFly();
    void UpdateRedDot();
    void UpdateTimeText();

    // ---- butterfly views ----
    ButterflyFly* CreateButterFly(int id, bool isJustCollect);
    void RecycleButterFly(int id, bool isAni);
    void RecycleButterFly(bool isAni);
    void ClearButterFlies();

    // The butterflies on show, in the order they came.
    const std::vector<std::pair<int, ButterflyFly*>>& ShownButterflies() const { return _showButterflies; }
    ButterflyFrom From() const { return from; }

protected:
    ButterflyFrom from = ButterflyFrom::None;
    ButterFlySpectacle _spectacle = ButterFlySpectacle::First;
    // Insertion order matters: the one pushed out when none is named is the oldest.
    std::vector<std::pair<int, ButterflyFly*>> _showButterflies;
    std::unique_ptr<ItemCache<ButterflyFly>> _itemCache;
    ButterflyFly* _tempButterFly = nullptr;
    bool _isSelectButterfly = false;
    std::string _layerName;
    int _order = 0;

private:
    ButterflyFly* Shown(int id) const;
    void ReadyFly();
    bool HatchDue() const;
    void OnClickClose();
    void OnClickHelp();
    void OnClickContinue();
    void OnClickCollection();
    void OnClickSelect();
    void DelayClose();
    void After(float seconds, std::function<void()> callback);
};

}  // namespace game
