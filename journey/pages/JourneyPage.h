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
#include "journey/views/JourneyPath.h"
#include "meta/FinishEntranceController.h"
#include "meta/home/HomeEntranceController.h"
#include "ui/shell/GamePage.h"

namespace engine {
class Node;
class RectTransform;
class ParticleSystem;
class SkeletonView;
class Template;
class TrackEntry;
struct SkeletonEvent;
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
    // Room between a chest and the tip of its reward bubble's tail.
    static constexpr float PopupChestGap = 8;
    static constexpr float BubbleAbovePuppy = 130;
    static constexpr float BubbleDelay = 0.5f;
    static constexpr const char* BadRowCountLog = "journey地图无法整除";
    // The show: the content's fade, the ordinary visit's path reveal, the Play button's entrance.
    static constexpr float ContentFadeTime = 0.25f;
    static constexpr float PathRevealTime = 1.5f;
    static constexpr float PlayButtonPopTime = 0.2f;
    static constexpr float PlayButtonBigScale = 1.05f;
    // The step to the next node: the walked colour along the path between them.
    static constexpr float StepPathTime = 0.6666667f;
    // A hint arriving at the Play button.
    static constexpr float HintPulseScale = 1.1f;
    static constexpr float HintPulseHalfTime = 0.1f;
    // The week's first visit: a wait, the slide down the map to level 1, then the bark.
    static constexpr float FirstEnterWait = 0.5f;
    static constexpr float SlideDownTime = 2.0f;
    static constexpr float NewJourneyBubbleTime = 2.0f;
    static constexpr float BarkEventTime = 0.66f;
    static constexpr const char* BarkEventName = "Bark";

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

    // Pays the chest of that level's node (coins, hints, one "coins_change" event); nothing for a plain node.
    void PayChest(int level);

    // ---- the animations ----
    // Appends the step of a return from a finished level to `s`: node `fromLevel`'s chest opening, the puppy
    // leaving it, the path to the next node, its unlock, then the nodes drawn at the next level.
    // DisplayedLevel advances by one now, while building. Nothing when fromLevel ≥ toLevel.
    void DoShowFinishAnimation(const engine::SequencePtr& s, int fromLevel, int toLevel);
    // Appends the week's first visit to `s`: the map from its top slides down to level 1 and the puppy barks.
    void DoFirstEnterAnimation(const engine::SequencePtr& s);
    // The puppy's cry with its bark sound, then its idle; the small bubble greets the new week.
    void PuppyBark();
    void OnBarkEventCallback(engine::TrackEntry* trackEntry, const engine::SkeletonEvent& e);
    // A hint arrived at the Play button: the button pulses.
    void DoHintCollectAnimation();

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
    // The show animation of this opening (null before the first).
    const engine::SequencePtr& InSequence() const { return _inSequence; }
    // While the show runs, the map has given the page base's global input hold back and blocks only itself.
    bool InputHandedOver() const { return _inputHandedOver; }
    int BarkCount() const { return _barkCount; }
    int HintPulseCount() const { return _hintPulseCount; }

    void OnDestroy() override;

    // ---- the path animations ----
    static constexpr float PathRevealDelay = 0.2f;
    static constexpr float NodePopTime = 0.2f;
    static constexpr float NodePopFromScale = 0.5f;
    // The ordinary visit's reveal over the visible cells: every path drawn from the bottom of the screen up in
    // `duration`, the walked colour at the same speed up to the node in progress (index currentNodeIndex),
    // and each node popping in turn, the last one `duration` after the first.
    void DoShowPathAnimation(int currentNodeIndex, float duration);
    // The walk from one node to another in `time`: the rest of the first node's path, every path between
    // whole, and the last node's path up to its in-progress fill.
    void DoProgressAnimation(int fromNodeIndex, int toNodeIndex, float time);
    // The working lists of the animations above, kept between calls for their capacity.
    const std::vector<JourneyNodeView*>& AnimationNodeViews() const { return _animNodeViews; }
    const std::vector<JourneyPathAnimationData>& ForegroundPathSteps() const { return _fgPathSteps; }
    const std::vector<JourneyPathAnimationData>& BackgroundPathSteps() const { return _bgPathSteps; }
    // The walks go over this scroll view's active cells (the page's own after Init; tests give one of theirs).
    void SetScroller(engine::RecyclingScrollView* scroller) { _scroller = scroller; }

private:
    // The active cells from the lowest on screen (last data index) up to the first.
    template <class Fn>
    void ForEachActiveCellBottomUp(Fn&& fn) const;
    std::vector<JourneyNodeView*> _animNodeViews;
    std::vector<JourneyPathAnimationData> _fgPathSteps, _bgPathSteps;
    engine::SequencePtr _pathBgSequence, _pathFgSequence, _nodePopSequence, _progressSequence;

    std::shared_ptr<engine::Template> TemplateFor(JourneyCellViewType type) const;
    // The show's input hand-over and its hand-back (both at most once per show).
    void HandInputOver();
    void TakeInputBack();
    // The hand-back, then the page base's completion: run exactly once per show, however it ends.
    void CompleteInAnimation();
    // A show still running stops here, its input given back and its completion run.
    void EndInAnimation();
    void AppendPlayButtonEntrance(const engine::SequencePtr& s);
    engine::Vec3 AbovePuppy() const;
    // `y` (a box's anchored height in `space`) lowered as far as keeps the box's top inside the viewport.
    float BelowViewportTop(const engine::Node* space, const engine::RectTransform* box, float y) const;
    // The reward bubble's height in the popup for a chest whose middle is at `chestY`: standing on the chest,
    // or hanging under it, its tail turned up, where the viewport's top leaves no room above.
    float PlaceChestInfo(float chestY);

    JourneyUI* _ui = nullptr;
    engine::RecyclingScrollView* _scroller = nullptr;
    std::shared_ptr<engine::Template> _startTemplate, _midTemplate, _endTemplate;
    int _cellCount = 2;
    std::vector<JourneyNodeData> _nodeDataList;
    JourneyNodeView::ClickCallback _onNodeClick;

    RewardItem* _coinRewardItem = nullptr;
    RewardItem* _hintRewardItem = nullptr;
    float _rewardItemSpacing = 80;  // the template's offset of each item from the bubble's middle
    engine::RectTransform* _rewardTail = nullptr;
    engine::Vec2 _rewardTailAt;  // the template's place of the tail on the bubble's lower rim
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
    engine::SequencePtr _outSequence;
    engine::SequencePtr _hintPulse;
    Callback _inCallback;
    bool _inputHandedOver = false;
    int _barkCount = 0;
    int _hintPulseCount = 0;
};

}  // namespace game
