#pragma once
// The journey map: the week's levels as nodes on a vertically scrolling map (level 1 at the bottom), the
// chests some of them carry, the puppy on the current node, the week's countdown and the Play button. It is the
// delegate of its recycling scroll view, which makes cells only for what shows. Coming back from a finished
// level it pays that node's chest and steps on to the next node, once per opening.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RecyclingScrollView.h"
#include "journey/views/JourneyNodeData.h"
#include "journey/views/JourneyNodeView.h"
#include "meta/FinishEntranceController.h"
#include "meta/home/HomeEntranceController.h"
#include "ui/shell/GamePage.h"

namespace engine {
class Node;
class ParticleSystem;
class SkeletonView;
class Template;
}  // namespace engine

namespace game {

class ChatBarItem;
class JourneyUI;
class RewardItem;

class JourneyPage : public GamePage, public engine::IRecyclingScrollDelegate {
    ENGINE_COMPONENT(JourneyPage)
public:
    static constexpr int JourneyStartNodeCount = 3;
    static constexpr int JourneyMidNodeCount = 4;
    static constexpr int JourneyEndNodeCount = 3;
    static constexpr float EndCellSize = 497;
    static constexpr float MidCellSize = 720;
    static constexpr float StartCellSize = 751;
    // Room at the scroll's ends: above the End cell for the last node's puppy and its bubble, below the Start
    // cell for the Play button floating over the viewport's bottom edge.
    static constexpr float MapTopRoom = 240;
    static constexpr float MapBottomRoom = 180;
    // A tapped locked chest shows its rewards this long (plus the pop-in).
    static constexpr float ChestInfoDuration = 3;
    static constexpr float PopupScaleTime = 0.3f;
    static constexpr float PopupAboveNode = 100;
    static constexpr float BubbleAbovePuppy = 130;
    static constexpr float BubbleDelay = 0.5f;
    static constexpr const char* BadRowCountLog = "journey地图无法整除";

    // The map's geometry for a row count: 2 + (rows - 6) / 4 cells; any other count logs and keeps 2.
    static int CellCountFor(int rowCount);
    // The first node (0-based) of the cell at dataIndex: (cellCount - d) × 4 - 5, and 0 for the last (Start).
    static int NodeStartIndexFor(int dataIndex, int cellCount);
    static JourneyCellViewType CellTypeFor(int dataIndex, int cellCount);
    static float CellSizeFor(int dataIndex, int cellCount);

    // ---- the page ----
    void Init() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void AddEvent() override;
    void RemoveEvent() override;
    void PlayInAnimation(Callback callback) override;
    void PlayOutAnimation(Callback callback) override;
    void InAnimComplete() override;
    void OnReveal() override;
    void OnUpdate() override;
    void SetVisible(bool isVisible) override;
    void SetInputActive(bool isActive) override;
    bool OnBack() override;
    void Clear() override;
    void OnRemove() override;

    // ---- the scroll view's delegate ----
    int GetNumberOfCells(engine::RecyclingScrollView& scroller) override;
    float GetCellViewSize(engine::RecyclingScrollView& scroller, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollView& scroller, int dataIndex,
                                           int cellIndex) override;

    // Node states for `level` (before it Finished, it InProgress, after it Locked); with `reloadData` the map
    // is built again and scrolled so that the level shows (level 1 at the bottom end, the last at the top).
    void RefreshData(int level, bool reloadData);
    void PrepareBackground();
    void UpdateBackgroundPos();
    void UpdateRemainTime();
    int GetNodeStartIndexInCell(int dataIndex) const { return NodeStartIndexFor(dataIndex, _cellCount); }
    JourneyCellViewType GetJourneyCellViewType(int dataIndex) const { return CellTypeFor(dataIndex, _cellCount); }
    void OnClick(int id, engine::Vec3 position);
    void ShowChestInfo(int coin, int hint, engine::Vec3 position, float duration);
    void HideChestInfo();
    void OnClickPopup();
    // Hidden at once.
    void HidePopup();
    void OnPlayButtonClick();
    void StartJourneyPlay();
    void StartMainPlay();
    void ShowChatBarAbovePuppy(ChatBarItem* chatBarItem, const std::string& localKey, float duration);

    // The step of a return from a finished level: node `fromLevel`'s chest paid, DisplayedLevel advanced by
    // one and the nodes drawn at the next level. Nothing when fromLevel ≥ toLevel.
    void DoFinishStep(int fromLevel, int toLevel);
    // Pays the chest of that level's node (coins, hints, one "coins_change" event); nothing for a plain node.
    void PayChest(int level);

    // ---- read by the node views, the animations and tests ----
    engine::SkeletonView* Puppy() const;
    engine::SkeletonView* PuppyPaw() const;
    engine::Node* IdleFX() const;
    engine::ParticleSystem* UnlockFx() const { return _unlockFx; }
    engine::RecyclingScrollView* Scroller() const { return _scroller; }
    int NodeCount() const { return static_cast<int>(_nodeDataList.size()); }
    int CellCount() const { return _cellCount; }
    const std::vector<JourneyNodeData>& NodeDataList() const { return _nodeDataList; }
    int DisplayedLevelAtOpening() const { return _displayedLevel; }
    int CurrentLevelAtOpening() const { return _currentLevel; }
    bool IsFinishLevel() const { return _isFinishLevel; }
    bool IsPopupShown() const;
    bool FollowsPuppy() const { return _followPuppy; }
    ChatBarItem* SmallBubble() const { return _chatBarItemStart; }
    ChatBarItem* BigBubble() const { return _chatBarItemEnd; }
    // The node view of that level among the active cells, or null.
    JourneyNodeView* GetJourneyNode(int nodeId) const;

private:
    std::shared_ptr<engine::Template> TemplateFor(JourneyCellViewType type) const;
    engine::Vec3 AbovePuppy() const;

    JourneyUI* _ui = nullptr;
    engine::RecyclingScrollView* _scroller = nullptr;
    std::shared_ptr<engine::Template> _startTemplate, _midTemplate, _endTemplate;
    int _cellCount = 2;
    std::vector<JourneyNodeData> _nodeDataList;
    JourneyNodeView::ClickCallback _onNodeClick;

    RewardItem* _coinRewardItem = nullptr;
    RewardItem* _hintRewardItem = nullptr;
    float _rewardItemSpacing = 80;  // the template's offset of each item from the bubble's middle
    engine::SequencePtr _pendingHide;
    engine::TweenPtr _popupTween;
    ChatBarItem* _chatBarItemStart = nullptr;
    ChatBarItem* _chatBarItemEnd = nullptr;

    bool _followPuppy = false;
    bool _isFinishLevel = false;
    bool _showButterFinishEntrance = false;
    int _displayedLevel = 1;
    int _currentLevel = 1;
    long long _shownRemain = -1;
    FinishEntranceController _finishEntranceController;
    HomeEntranceController _homeEntranceController;
    engine::ParticleSystem* _unlockFx = nullptr;
    engine::SequencePtr _inSequence;
};

}  // namespace game
