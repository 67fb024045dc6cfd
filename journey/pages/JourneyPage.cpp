/*
 * Runs the journey map: a recycling scroll view of level nodes with path, chests, play button and
 * countdown. Prepare compares the level the map last showed with the level the player has reached;
 * PlayInAnimation then picks one of three shows: stepping on after a finished level, the week's
 * first slide down, or the path drawing itself. Other pages get the input during the show, and it
 * is taken back once, however the show ends. Level ids count from 1, path indexes from 0, and
 * scroll cells from the map's top, so level 1 lies in the last cell.
 */
#include "journey/pages/JourneyPage.h"

#include <algorithm>

#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/SkeletonAnimExtension.h"
#include "core/config/ConfJourneyChest.h"
#include "core/config/ConfJourneyMap.h"
#include "core/data/DataMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/anim/SkeletonView.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/loop/Clock.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyDefine.h"
#include "journey/JourneyHandler.h"
#include "journey/views/JourneyCellView.h"
#include "meta/props/PropsHandler.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "play/main/FinishEntranceInfo.h"
#include "play/main/MainPlayHandler.h"
#include "ui/bindings/JourneyUI.h"
#include "ui/effects/PfxMgr.h"
#include "ui/framework/AbstractUIManager.h"
#include "ui/shell/GameViewFactory.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/ChatBarItem.h"
#include "ui/widgets/PuppySkeleton.h"
#include "ui/widgets/RewardItem.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(JourneyPage);

using Platform::Analyze::BtnClick;
using Platform::Analyze::CoinsChange;
using Platform::Analyze::GameScrShow;

namespace {
// Null while there is no data manager, so callers test the result before use.
JourneyDataMgr* JourneyData() {
    return DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
}
int MapRowCount() {
    return ConfJourneyMap::Data ? static_cast<int>(ConfJourneyMap::Data->Count()) : 0;
}
// The week done (false, and nothing logged, without journey data).
bool AllLevelsFinished() {
    return JourneyData() && JourneyHandler::IsAllLevelFinished();
}
// A bubble shares the map's content with the cells, which are made as they scroll in: it stays their last
// sibling so that it draws over them.
void KeepOnTop(engine::Node* node) {
    engine::Node* parent = node ? node->Parent() : nullptr;
    // OnUpdate can come here every frame, so the sibling order is touched only when another node
    // has gone last.
    if (parent && parent->Child(parent->ChildCount() - 1) != node) node->SetAsLastSibling();
}
void Toast(const char* key) {
    if (GameMgr::Inst && GameMgr::Inst->PfxMgr)
        GameMgr::Inst->PfxMgr->ShowToast(LocaleMgr::TranslateFromLocaleKey(key));
}
}  // namespace

// ---- geometry ----

int JourneyPage::CellCountFor(int rowCount) {
    // The rows left after the Start and End cells must fill whole middle cells. Say Start and End
    // hold 4 each and a middle cell 5: 23 rows leave 15 and make 2 + 3 = 5 cells.
    const int middle = rowCount - JourneyStartNodeCount - JourneyEndNodeCount;
    // Fewer rows than a Start and an End cell hold cannot be laid out either.
    if (middle < 0 || middle % JourneyMidNodeCount != 0) {
        // Two cells are still returned, so that the first and last index differ and CellTypeFor
        // yields one End and one Start.
        engine::Log::Error(BadRowCountLog);
        return 2;
    }
    return 2 + middle / JourneyMidNodeCount;
}

int JourneyPage::NodeStartIndexFor(int dataIndex, int cellCount) {
    if (dataIndex >= cellCount - 1) return 0;
    // The zero-based index of the cell's lowest node; it grows as the cell index falls, because
    // levels climb towards the top. With M nodes in a middle cell and 4 cells, index 3 gives 0,
    // index 2 gives M - 1, index 1 gives 2M - 1 and index 0 gives 3M - 1.
    return (cellCount - dataIndex) * JourneyMidNodeCount - (JourneyMidNodeCount + 1);
}

JourneyCellViewType JourneyPage::CellTypeFor(int dataIndex, int cellCount) {
    if (dataIndex == 0) return JourneyCellViewType::End;
    if (dataIndex == cellCount - 1) return JourneyCellViewType::Start;
    return JourneyCellViewType::Mid;
}

float JourneyPage::CellSizeFor(int dataIndex, int cellCount) {
    switch (CellTypeFor(dataIndex, cellCount)) {
        case JourneyCellViewType::End:
            return EndCellSize;
        case JourneyCellViewType::Start:
            return StartCellSize;
        default:
            return MidCellSize;
    }
}

// ---- creation ----

void JourneyPage::Init() {
    GamePage::Init();
    TopInfo = ::game::TopInfo(LeftState::Settings, RightState::Shop);
    _ui = dynamic_cast<JourneyUI*>(BaseUI);
    // Nothing below can be bound without the page's UI; the scroll view and reward items then stay
    // null, and later steps test for them.
    if (!_ui) return;
    if (_ui->ScrollerGo) {
        _scroller = _ui->ScrollerGo->GetOrAddComponent<engine::RecyclingScrollView>();
        _scroller->Delegate = this;
        _scroller->SetPadding(MapTopRoom, MapBottomRoom);
        // Each scroll shifts the picture along with the map.
        _scroller->onValueChanged.AddListener([this](float) { UpdateBackgroundPos(); });
    }
    _startTemplate = GameViewFactory::CreateJourneyStartCellView();
    _midTemplate = GameViewFactory::CreateJourneyMidCellView();
    _endTemplate = GameViewFactory::CreateJourneyEndCellView();
    const int rows = MapRowCount();
    _cellCount = CellCountFor(rows);
    if (_ui->PlayBtnUIButton) ButtonExtension::AddListener(_ui->PlayBtnUIButton, [this] { OnPlayButtonClick(); });

    _nodeDataList.clear();
    _nodeDataList.reserve(static_cast<size_t>(std::max(rows, 0)));
    // Ids run without a gap from 1, so the node with id n sits at n - 1; OnClick relies on it.
    for (int id = 1; id <= rows; ++id) _nodeDataList.push_back({id, JourneyNodeStateType::None});
    _onNodeClick = [this](int id, engine::Vec3 position) { OnClick(id, position); };

    if (_ui->CoinRewardItemGo) _coinRewardItem = _ui->CoinRewardItemGo->GetComponent<RewardItem>();
    if (_ui->HintRewardItemGo) _hintRewardItem = _ui->HintRewardItemGo->GetComponent<RewardItem>();
    // Only the hint item's offset is read: ShowChestInfo puts the coins at the same distance on
    // the other side.
    if (_ui->HintRewardItemTrans) _rewardItemSpacing = _ui->HintRewardItemTrans->anchoredPosition().x;
    if (engine::Node* tail = _ui->RewardWrapperGo ? _ui->RewardWrapperGo->FindChild("Tail") : nullptr) {
        _rewardTail = tail->GetComponent<engine::RectTransform>();
        // Kept because PlaceChestInfo moves the tail and has to bring it back.
        if (_rewardTail) _rewardTailAt = _rewardTail->anchoredPosition();
    }
    if (_ui->PopupUIButton) ButtonExtension::AddListener(_ui->PopupUIButton, [this] { OnClickPopup(); });
    if (_ui->PopupGo) _ui->PopupGo->SetActive(false);

    if (_ui->ChatBarItemStartGo) {
        _chatBarItemStart = _ui->ChatBarItemStartGo->GetOrAddComponent<ChatBarItem>();
        _chatBarItemStart->Init(nullptr);
    }
    if (_ui->ChatBarItemEndGo) {
        _chatBarItemEnd = _ui->ChatBarItemEndGo->GetOrAddComponent<ChatBarItem>();
        _chatBarItemEnd->Init(nullptr);
    }
    // Both controllers work on the same entrance node; Prepare decides which of them drives it for
    // an opening.
    _homeEntranceController.InitHomeEntranceInfos(_ui->LeftActivityEntranceGo);
    _finishEntranceController.InitFinishEntranceInfos(_ui->LeftActivityEntranceGo);
    if (_ui->EffectDetonationGo) _unlockFx = _ui->EffectDetonationGo->GetComponent<engine::ParticleSystem>();
    // A skeleton that already has data keeps it.
    if (_ui->PuppySkeletonAnim && !_ui->PuppySkeletonAnim->GetSkeletonData())
        _ui->PuppySkeletonAnim->SetSkeletonData(PuppySkeleton::Puppy());
    if (_ui->PuppyPawSkeletonAnim && !_ui->PuppyPawSkeletonAnim->GetSkeletonData())
        _ui->PuppyPawSkeletonAnim->SetSkeletonData(PuppySkeleton::Paw());
}

// ---- opening ----

void JourneyPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    JourneyDataMgr* journey = JourneyData();
    // The displayed level is where the map last stood, the current one where the player is.
    // Displayed 4 and current 5 means that level 4 was finished since, and the page is first drawn
    // at 4 so that the step to 5 can be shown.
    _displayedLevel = journey ? journey->DisplayedLevel() : 1;
    _currentLevel = journey ? journey->StageData.LevelIndex() : 1;
    _isFinishLevel = _displayedLevel < _currentLevel;
    RefreshData(_displayedLevel, true);
    PrepareBackground();
    FinishEntranceInfo* butterfly = _finishEntranceController.GetFinishEntranceInfo(FinishEntranceType::Butterfly);
    // Settled here for the whole opening: AddEvent, OnReveal, SetInputActive and both animations
    // pick their entrance controller by this flag, so it has to stay the same until the page is
    // closed.
    _showButterFinishEntrance = _isFinishLevel && butterfly && butterfly->Check();
    if (_showButterFinishEntrance)
        _finishEntranceController.Prepare();
    else
        _homeEntranceController.Prepare();
    // Comes after the scroll position and the picture's size are set, since the offset is taken
    // from where the content now lies.
    UpdateBackgroundPos();
    // No remaining time gives -1, so the countdown text is written afresh.
    _shownRemain = -1;
    UpdateRemainTime();
    if (_chatBarItemStart) _chatBarItemStart->Reset();
    if (_chatBarItemEnd) _chatBarItemEnd->Reset();
    // InAnimComplete sets it again when the week is done.
    _followPuppy = false;
    if (_ui && _ui->BtnTextText)
        _ui->BtnTextText->Lang(AllLevelsFinished() ? "Common_Btn_Continue" : "Common_Btn_Play");
}

// Builds one sequence in order: content fade, one of the three shows, the play button, input back,
// completion. Appended steps wait for each other, so a show that animates outside the sequence
// must append as much time as it needs.
void JourneyPage::PlayInAnimation(Callback callback) {
    // A show of an earlier opening that is still running ends first, its input given back.
    EndInAnimation();
    // A closing fade still under way would go on pulling the content's alpha to 0; killing it also
    // runs its completion.
    engine::Tweens::KillAndReset(_outSequence);
    _inSequence = engine::Tweens::MakeSequence();
    const engine::SequencePtr s = _inSequence;
    s->SetTarget(this);
    _inCallback = std::move(callback);
    // Callbacks hold a handle and not the bare pointer, because the sequence may outlive the page.
    engine::Handle<JourneyPage> self(this);
    // However the show ends (killed with the page's tweens, or completed), its input is given back once.
    s->OnKill([self] {
        if (JourneyPage* page = self.GetLive()) page->CompleteInAnimation();
    });
    // Other pages (a dialog an entrance opens) take taps while the map plays; the map and the bars do not.
    HandInputOver();

    engine::CanvasGroup* content = _gameUI ? _gameUI->ContentCanvasGroup : nullptr;
    if (content) {
        content->alpha = 0;
        s->Append(engine::UiTweens::Fade(content, 1, ContentFadeTime));
    } else {
        // As long as the fade would be, so what follows keeps its timing.
        s->AppendInterval(ContentFadeTime);
    }

    JourneyDataMgr* journey = JourneyData();
    // A finished level goes before the week's first visit: the slide down is then left for a later
    // opening, as this branch does not clear its flag.
    if (_isFinishLevel) {
        if (_showButterFinishEntrance)
            _finishEntranceController.PlayInAnimation(s);
        else
            _homeEntranceController.PlayInAnimation(s);
        if (engine::Node* idle = IdleFX()) idle->SetActive(false);
        // The map was drawn at the level just finished; its chest is paid now and the map steps on, once.
        PayChest(_displayedLevel);
        DoShowFinishAnimation(s, _displayedLevel, _currentLevel);
    } else if (journey && journey->IsFirstJourneyInThisWeek()) {
        DoFirstEnterAnimation(s);
        _homeEntranceController.PlayInAnimation(s);
    } else {
        _homeEntranceController.PlayInAnimation(s);
        // The map shows once the content has faded in, and its path walks up to the current node.
        if (_ui && _ui->ScrollerGo) _ui->ScrollerGo->SetActive(false);
        s->AppendCallback([self] {
            JourneyPage* page = self.GetLive();
            if (!page) return;
            if (page->_ui && page->_ui->ScrollerGo) page->_ui->ScrollerGo->SetActive(true);
            // The path counts nodes from 0, so level 5 is passed as 4.
            page->DoShowPathAnimation(page->_displayedLevel - 1, PathRevealTime);
        });
        // The path runs in sequences of its own; this interval gives it its time before the play
        // button appears.
        s->AppendInterval(PathRevealTime);
    }
    AppendPlayButtonEntrance(s);
    s->AppendCallback([self] {
        if (JourneyPage* page = self.GetLive()) page->TakeInputBack();
    });
    // The normal end. A kill notice that comes after it finds nothing left to do.
    s->AppendCallback([self] {
        if (JourneyPage* page = self.GetLive()) page->CompleteInAnimation();
    });
}

// Hidden at first, the button appears at half size and half alpha when its turn comes, grows to
// PlayButtonBigScale while it fades in, then settles at 1. Without a group or wrapper nothing is
// appended and the button stays as it is.
void JourneyPage::AppendPlayButtonEntrance(const engine::SequencePtr& s) {
    engine::CanvasGroup* group = _ui ? _ui->PlayBtnWrapperCanvasGroup : nullptr;
    engine::Node* wrapper = _ui ? _ui->PlayBtnWrapperGo : nullptr;
    if (!group || !wrapper) return;
    group->alpha = 0;
    engine::Handle<JourneyPage> self(this);
    // The starting look is set when the sequence gets here; set now, a half-visible button would
    // show through the whole map animation.
    s->AppendCallback([self] {
        JourneyPage* page = self.GetLive();
        if (!page || !page->_ui) return;
        page->_ui->PlayBtnWrapperCanvasGroup->alpha = 0.5f;
        page->_ui->PlayBtnWrapperGo->SetLocalScale({0.5f, 0.5f, 0.5f});
    });
    s->Append(engine::UiTweens::Fade(group, 1, PlayButtonPopTime));
    s->Join(engine::Tweens::Scale(wrapper, PlayButtonBigScale, PlayButtonPopTime));
    s->Append(engine::Tweens::Scale(wrapper, 1.0f, PlayButtonPopTime));
}

// Forms a pair with TakeInputBack, guarded by one flag, so that a second call of either does
// nothing. It releases the hold on all input that the page base took for the opening, and blocks
// this page, the top bar and the navigation bar one by one instead.
void JourneyPage::HandInputOver() {
    if (_inputHandedOver) return;
    _inputHandedOver = true;
    SetInputActive(true);
    SetInputActivePage(false);
    Messager::Dispatch<bool>(MessageCmd::TopClick, false);
    Messager::Dispatch<bool>(MessageCmd::HomeNavigationClick, false);
}

void JourneyPage::TakeInputBack() {
    if (!_inputHandedOver) return;
    _inputHandedOver = false;
    // The page base's completion gives this hold back right after.
    SetInputActive(false);
    SetInputActivePage(true);
    Messager::Dispatch<bool>(MessageCmd::TopClick, true);
    Messager::Dispatch<bool>(MessageCmd::HomeNavigationClick, true);
}

void JourneyPage::CompleteInAnimation() {
    // The order matters: the completion releases the hold that TakeInputBack has just taken again.
    TakeInputBack();
    // Moved out and cleared before the call, so that a completion which ends up here again finds
    // nothing to run twice.
    Callback completion = std::move(_inCallback);
    _inCallback = nullptr;
    if (completion) completion();
}

// Called before a new show, from Clear and from OnRemove; with no show running it finds no
// callback and no input to give back.
void JourneyPage::EndInAnimation() {
    // Killing runs the completion through the sequence's kill notice; a sequence gone already leaves it here.
    if (_inSequence && _inSequence->IsActive()) _inSequence->Kill();
    CompleteInAnimation();
}

void JourneyPage::PlayOutAnimation(Callback callback) {
    engine::Tweens::KillAndReset(_outSequence);
    _outSequence = engine::Tweens::MakeSequence();
    const engine::SequencePtr s = _outSequence;
    s->SetTarget(this);
    // The finish entrance is hidden outright, while the home entrance takes part in the sequence.
    if (_showButterFinishEntrance)
        _finishEntranceController.HideEntrance();
    else
        _homeEntranceController.PlayOutAnimation(s);
    engine::CanvasGroup* content = _gameUI ? _gameUI->ContentCanvasGroup : nullptr;
    if (content)
        s->Append(engine::UiTweens::Fade(content, 0, ContentFadeTime));
    else
        s->AppendInterval(ContentFadeTime);
    // Killed early (the page shown again), the page base's completion still runs, once.
    auto once = std::make_shared<Callback>(std::move(callback));
    // Both the last callback and the kill notice run this. They share one holder, so whichever
    // comes first empties it and the other finds null.
    auto run = [once] {
        Callback completion = std::move(*once);
        *once = nullptr;
        if (completion) completion();
    };
    s->AppendCallback(run);
    s->OnKill(run);
}

// Steps the map by one level, even when the player is further on: from 4 to 6 it walks to 5 and
// stores 5 as displayed, so the next opening again finds a finished level, pays its chest and
// walks to 6.
void JourneyPage::DoShowFinishAnimation(const engine::SequencePtr& s, int fromLevel, int toLevel) {
    if (!s || fromLevel >= toLevel) return;
    JourneyNodeView* current = GetJourneyNode(fromLevel);
    JourneyNodeView* next = GetJourneyNode(fromLevel + 1);
    engine::Handle<JourneyPage> self(this);
    if (current) {
        const engine::Vec3 play = _ui && _ui->PlayBtnGo ? _ui->PlayBtnGo->Position() : engine::Vec3{};
        current->CheckAndShowFinishAnimation(s, play);
        // After the map's last level there is no next node: the finish animation plays, but no
        // path and no unlock follow.
        if (next) {
            engine::Handle<JourneyNodeView> from(current);
            s->AppendCallback([self, from, fromLevel] {
                JourneyPage* page = self.GetLive();
                if (!page) return;
                if (JourneyNodeView* node = from.GetLive()) node->ShowPuppyDisappearAnimation();
                // Path indexes are ids less one: finishing level 4 walks from node 3 to node 4.
                page->DoProgressAnimation(fromLevel - 1, fromLevel, StepPathTime);
                PlayGameSound(AudioIndex::ResultProgress);
            });
            // DoProgressAnimation runs its own sequence, so the unlock has to be held back by its
            // length.
            s->AppendInterval(StepPathTime);
            next->ShowLevelUnlock(s);
        }
    }
    // Every node in its new state at the end (also when the finished node is not on screen to animate).
    s->AppendCallback([self, fromLevel] {
        if (JourneyPage* page = self.GetLive()) page->RefreshData(fromLevel + 1, false);
    });
    // Stored while the show is still being built, not at its end: a show cut short would otherwise
    // leave the old level stored, and the next opening would pay the same chest again.
    if (JourneyDataMgr* journey = JourneyData()) journey->SetDisplayedLevel(fromLevel + 1);
}

void JourneyPage::DoFirstEnterAnimation(const engine::SequencePtr& s) {
    // Cleared before anything plays, so the slide is not repeated when it is cut short.
    if (JourneyDataMgr* journey = JourneyData()) journey->SetFirstJourneyInThisWeekState(false);
    if (!s) return;
    // From the map's top (the week's last levels) down to level 1.
    if (_scroller) _scroller->SetScrollPosition(0);
    engine::Handle<JourneyPage> self(this);
    s->AppendInterval(FirstEnterWait);
    s->AppendCallback([self] {
        JourneyPage* page = self.GetLive();
        if (!page || !page->_scroller) return;
        PlayGameSound(AudioIndex::JourneySlideDown);
        // Back to the top, in case the map was moved during the wait.
        page->_scroller->SetScrollPosition(0);
        // The Start cell, which holds level 1, has the last data index. The jump is not part of
        // the sequence, so the interval after it holds the sequence for its length.
        page->_scroller->JumpToDataIndex(page->_cellCount - 1, SlideDownTime, engine::Ease::InOutCirc);
    });
    s->AppendInterval(SlideDownTime);
    s->AppendCallback([self] {
        if (JourneyPage* page = self.GetLive()) page->PuppyBark();
    });
}

// Plays the cry once on track 0, queues the idle loop behind it and shows the bubble. The bubble
// comes even when the cry animation is missing, but not without a puppy to stand over.
void JourneyPage::PuppyBark() {
    engine::SkeletonView* puppy = Puppy();
    if (!puppy) return;
    engine::SkeletonState& track = puppy->AnimationState();
    if (engine::TrackEntry* cry = track.SetAnimation(0, JourneyDefine::JourneyCry, false)) {
        // The bark's sound key, for this play only.
        if (SkeletonAnimExtension::AddCustomEventForPlay(puppy->GetSkeletonData(), cry, BarkEventName, BarkEventTime)) {
            engine::Handle<JourneyPage> self(this);
            // The listener sits on this one track entry, not on the puppy's whole animation state.
            cry->Event += [self](engine::TrackEntry* e, const engine::SkeletonEvent& ev) {
                if (JourneyPage* page = self.GetLive()) page->OnBarkEventCallback(e, ev);
            };
        }
        track.AddAnimation(0, JourneyDefine::JourneyIdle, true);
    }
    ShowChatBarAbovePuppy(_chatBarItemStart, "Journey_NewJourney_Content", NewJourneyBubbleTime);
}

void JourneyPage::OnBarkEventCallback(engine::TrackEntry*, const engine::SkeletonEvent& e) {
    // Events of other names on the same entry make no sound and are not counted.
    if (e.name != BarkEventName) return;
    ++_barkCount;
    PlayGameSound(AudioIndex::DurodBark);
}

void JourneyPage::DoHintCollectAnimation() {
    engine::Node* wrapper = _ui ? _ui->PlayBtnWrapperGo : nullptr;
    if (!wrapper) return;
    ++_hintPulseCount;
    // Hints land one after another: each pulse takes over from the one before.
    engine::Tweens::KillAndReset(_hintPulse);
    _hintPulse = engine::Tweens::MakeSequence();
    _hintPulse->SetTarget(this);
    _hintPulse->Append(engine::Tweens::Scale(wrapper, HintPulseScale, HintPulseHalfTime));
    // Ends at exactly 1, so a pulse cut off halfway by the next one leaves no lasting change of
    // size.
    _hintPulse->Append(engine::Tweens::Scale(wrapper, 1.0f, HintPulseHalfTime));
}

// Credits the chest of a finished level. PlayInAnimation calls it once per step, just before
// DoShowFinishAnimation moves the displayed level on; a level without a map row or a chest pays
// nothing.
void JourneyPage::PayChest(int level) {
    const ConfJourneyMap* row = ConfJourneyMap::Get(level);
    if (!row || row->ChestID <= 0) return;
    const ConfJourneyChest* chest = ConfJourneyChest::Get(row->ChestID);
    if (!chest) {
        engine::Log::Error("[JourneyPage] the chest " + std::to_string(row->ChestID) + " of level " +
                           std::to_string(level) + " has no row; nothing is paid");
        return;
    }
    // A negative amount in the table counts as nothing rather than taking coins or hints away.
    const int coin = std::max(chest->Coin, 0), hint = std::max(chest->Hint, 0);
    // The coins fly to the top bar with the chest's opening; the count is credited now.
    if (coin > 0) PropsHandler::DoAddCoin(coin, false);
    if (hint > 0) PropsHandler::DoAddBasicProp(PropsType::Hint, hint, true);
    // Reports the clamped amounts: a chest of 50 coins and no hint sends 50 and 0.
    AnalyzeMgr::SendCoinChange(PropsHandler::PropsToString(coin, hint, 0, 0),
                               CoinsChange::SourceEnum::SourceJourneyChest, coin, hint, 0, 0);
}

void JourneyPage::InAnimComplete() {
    GamePage::InAnimComplete();
    // A show ended by the page closing leaves the bubble alone.
    if (IsOpening && AllLevelsFinished()) {
        ShowChatBarAbovePuppy(_chatBarItemEnd, "Journey_AllCleared_Content", -1);
        // From now on OnUpdate keeps the bubble over the puppy while the map scrolls.
        _followPuppy = true;
    }
}

// ---- node states and the scroll view ----

void JourneyPage::RefreshData(int level, bool reloadData) {
    // Level 5 makes 1 to 4 finished, 5 in progress and the rest locked. A level past the last row,
    // once the week is done, leaves every node finished.
    for (JourneyNodeData& node : _nodeDataList)
        node.state = node.id < level    ? JourneyNodeStateType::Finished
                     : node.id == level ? JourneyNodeStateType::InProgress
                                        : JourneyNodeStateType::Locked;
    if (!_scroller) return;
    // A mere change of state keeps the player's scroll position; only a reload moves the map to
    // the level.
    if (!reloadData) {
        _scroller->RefreshActiveCellViews();
        return;
    }
    // The states have to be set before this, since the reloaded cells are filled from them in
    // GetCellView.
    _scroller->ReloadData(0);
    const int n = NodeCount();
    // A level past the map (the week done) shows the last node; a one-node map sits at its bottom.
    const int shown = std::clamp(level, 1, std::max(n, 1));
    // Position 0 is the map's top, so high levels lie near 0. With 50 nodes, level 1 gives 1 (the
    // bottom), level 26 gives 1 - 25/49, about 0.49, and level 50 gives 0.
    const float factor = n > 1 ? 1.0f - static_cast<float>(shown - 1) / static_cast<float>(n - 1) : 1.0f;
    _scroller->SetScrollPosition(_scroller->ScrollSize() * factor);
}

int JourneyPage::GetNumberOfCells(engine::RecyclingScrollView&) {
    return _cellCount;
}

float JourneyPage::GetCellViewSize(engine::RecyclingScrollView&, int dataIndex) {
    return CellSizeFor(dataIndex, _cellCount);
}

std::shared_ptr<engine::Template> JourneyPage::TemplateFor(JourneyCellViewType type) const {
    switch (type) {
        case JourneyCellViewType::End:
            return _endTemplate;
        case JourneyCellViewType::Start:
            return _startTemplate;
        default:
            return _midTemplate;
    }
}

// Supplies the scroll view with a filled cell. The template follows the cell's type, and the data
// is set on each request, because a recycled view may still carry the nodes of its former place.
engine::RecyclingCellView* JourneyPage::GetCellView(engine::RecyclingScrollView& scroller, int dataIndex, int) {
    auto* view = dynamic_cast<JourneyCellView*>(scroller.GetCellView(TemplateFor(GetJourneyCellViewType(dataIndex))));
    if (!view) return nullptr;
    view->SetData(this, GetNodeStartIndexInCell(dataIndex), _onNodeClick, _nodeDataList);
    return view;
}

// Finds a node only while its cell is active; a level scrolled out of reach gives null, which
// DoShowFinishAnimation takes as nothing to animate.
JourneyNodeView* JourneyPage::GetJourneyNode(int nodeId) const {
    JourneyNodeView* found = nullptr;
    if (!_scroller) return nullptr;
    _scroller->ForEachActiveCellView([&](engine::RecyclingCellView& cell) {
        auto* journeyCell = dynamic_cast<JourneyCellView*>(&cell);
        // The walk over the cells goes on after a match, so the rest are passed over.
        if (!journeyCell || found) return;
        // Slot 2 of a cell that starts at index 9 holds id 12.
        for (size_t j = 0; j < journeyCell->nodes.size(); ++j)
            if (journeyCell->NodeStartIndex + static_cast<int>(j) + 1 == nodeId) found = journeyCell->nodes[j];
    });
    return found;
}

// ---- background, countdown ----

void JourneyPage::PrepareBackground() {
    if (!_ui || !_ui->BackgroundTrans || !_scroller) return;
    const engine::Vec3 scale = UIMgr::Inst ? UIMgr::Inst->BackgroundScale() : engine::Vec3{1, 1, 1};
    // Keeps the division below from meeting a zero or negative scale.
    const float s = scale.y > 0 ? scale.y : 1.0f;
    // The picture runs from the screen's top over the whole map to the screen's bottom, so the strips above
    // and below the viewport show it too.
    float extra = 0;
    if (_ui->ScrollerTrans && _ui->Content) {
        const float page = _ui->Content->rect().height;
        extra = std::max(0.0f, page - _scroller->ViewportHeight());
    }
    engine::RectTransform* bg = _ui->BackgroundTrans;
    // Hung from the page's top centre, so added height goes downwards and UpdateBackgroundPos can
    // place the picture by one offset from the top.
    bg->SetAnchors({0.5f, 1}, {0.5f, 1});
    bg->SetPivot({0.5f, 1});
    // Divided by the scale that is applied next: a map of 9000 with 400 extra at scale 1.25 gets
    // 7520, which is drawn 9400 high.
    bg->SetSizeDelta({bg->sizeDelta().x, (_scroller->ContentHeight() + extra) / s});
    bg->GetNode()->SetLocalScale(scale);
}

void JourneyPage::UpdateBackgroundPos() {
    if (!_ui || !_ui->BackgroundTrans || !_scroller || !_scroller->Content() || !_ui->Content) return;
    // The content's top edge in the page's space, and the strip above the viewport over it.
    engine::RectTransform* content = _scroller->Content();
    // Taken through world space, since the map content, the viewport and the page each have their
    // own coordinates.
    const engine::Vec2 top = content->GetNode()->TransformPoint({0, content->rect().yMax()});
    const engine::Vec2 local = _ui->Content->GetNode()->InverseTransformPoint(top);
    const float pageTop = _ui->Content->rect().yMax();
    const engine::Vec2 viewTop = _ui->Content->GetNode()->InverseTransformPoint(
        _ui->ScrollerGo->TransformPoint({0, _ui->ScrollerTrans->rect().yMax()}));
    // With the page's top at 1000 and the viewport's at 850, the strip is 150. An unscrolled map
    // has its top at 850, and the offset is 850 + 150 - 1000 = 0; scrolled by 300 it becomes 300,
    // so the picture moves with the map.
    const float above = std::max(0.0f, pageTop - viewTop.y);
    // Anchored at the page's top: the offset from there.
    _ui->BackgroundTrans->SetAnchoredPosition({0, local.y + above - pageTop});
}

// Runs at each opening and then on every OnSecondUpdate message.
void JourneyPage::UpdateRemainTime() {
    JourneyDataMgr* journey = JourneyData();
    if (!_ui || !_ui->CountdownText || !journey) return;
    // The countdown shows days and hours, then hours and minutes, then minutes: its text is made again only
    // when what it shows changes.
    const engine::TimeSpan left = journey->CloseTime() - engine::Clock::Now();
    const long long hours = static_cast<long long>(left.Days()) * 24 + left.Hours();
    // One number stands for the text, with an offset for each form so that two forms cannot be
    // equal by chance: 2 days 3 hours give 51, 5 hours 20 minutes give 1,000,320 and 12 minutes
    // give 2,000,012. In the first form a passing minute changes nothing.
    const long long shown = hours >= 24  ? hours
                            : hours >= 1 ? 1'000'000 + hours * 60 + left.Minutes()
                                         : 2'000'000 + left.Minutes();
    if (shown == _shownRemain) return;
    _shownRemain = shown;
    _ui->CountdownText->SetText(journey->GetRemainTime());
}

// ---- taps ----

void JourneyPage::OnClick(int id, engine::Vec3 position) {
    // An id outside the map is dropped before it can index the list.
    if (id < 1 || id > NodeCount()) return;
    const JourneyNodeData& node = _nodeDataList[static_cast<size_t>(id - 1)];
    const ConfJourneyMap* row = ConfJourneyMap::Get(id);
    const bool hasChest = row && row->ChestID > 0;
    // Goes by the state the map shows. A locked chest lets the player look at its content but pays
    // nothing; the level in progress starts just as the play button would start it.
    switch (node.state) {
        case JourneyNodeStateType::Locked:
            if (!hasChest) {
                Toast("Journey_LevelClick_Toast_LevelUnlock");
            } else if (const ConfJourneyChest* chest = ConfJourneyChest::Get(row->ChestID)) {
                ShowChestInfo(chest->Coin, chest->Hint, position, ChestInfoDuration);
            } else {
                engine::Log::Error("[JourneyPage] the chest " + std::to_string(row->ChestID) + " of level " +
                                   std::to_string(id) + " has no row");
            }
            break;
        case JourneyNodeStateType::InProgress:
            AnalyzeMgr::SendBtnClick(BtnClick::BtnNameEnum::BtnNamePlayBtn, BtnClick::SourceEnum::SourceJourneyScr);
            StartJourneyPlay();
            break;
        case JourneyNodeStateType::Finished:
            // A chest on a finished level counts as claimed, since PayChest credits it when the
            // map steps on.
            Toast(hasChest ? "Journey_LevelClick_Toast_Claimed" : "Journey_LevelClick_Toast_Finished");
            break;
        default:
            break;
    }
}

bool JourneyPage::IsPopupShown() const {
    return _ui && _ui->PopupGo && _ui->PopupGo->ActiveSelf();
}

// Opens the reward bubble at a tapped chest, or moves it there when it is already open. The
// position comes in world space.
void JourneyPage::ShowChestInfo(int coin, int hint, engine::Vec3 position, float duration) {
    if (!_ui || !_ui->PopupGo || !_ui->RewardWrapperTrans) return;
    // One reward alone sits in the middle of the bubble; two share it.
    const bool both = coin > 0 && hint > 0;
    auto place = [both](RewardItem* item, int amount, float x) {
        if (!item) return;
        item->GetNode()->SetActive(amount > 0);
        item->SetAmount(amount);
        if (auto* rt = item->GetNode()->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({both ? x : 0, rt->anchoredPosition().y});
    };
    // With a spacing of 60, two rewards stand at -60 and 60; one alone stands at 0.
    place(_coinRewardItem, coin, -_rewardItemSpacing);
    place(_hintRewardItem, hint, _rewardItemSpacing);
    _ui->PopupGo->SetActive(true);
    engine::Node* wrapper = _ui->RewardWrapperGo;
    engine::Tweens::KillAndReset(_popupTween);
    // Starts from nothing each time, so that a tap on another chest pops the bubble anew.
    wrapper->SetLocalScale({0, 0, 0});
    auto pop = engine::Tweens::Scale(wrapper, 1.0f, PopupScaleTime);
    pop->SetEase(engine::Ease::OutBack).SetTarget(wrapper);
    _popupTween = pop;
    // Measured in the popup's space and not the wrapper's, whose scale is 0 at this moment.
    const engine::Vec2 local = _ui->PopupGo->InverseTransformPoint({position.x, position.y});
    _ui->RewardWrapperTrans->SetAnchoredPosition({local.x, PlaceChestInfo(local.y)});
    // The timer of an earlier tap would close the new bubble too soon.
    engine::Tweens::KillAndReset(_pendingHide);
    if (duration + PopupScaleTime > 0) {
        _pendingHide = engine::Tweens::MakeSequence();
        _pendingHide->SetTarget(this);
        // The growing time is added, so the bubble stands at full size for the whole duration. A
        // sum of 0 or less sets no timer, and the bubble stays until it is tapped.
        _pendingHide->AppendInterval(duration + PopupScaleTime);
        // The callback holds the bare page, so the timer must not outlive it: HidePopup and
        // OnRemove kill it.
        _pendingHide->AppendCallback([this] { HideChestInfo(); });
    }
}

// Returns the bubble's y in the popup's space: over the chest when it fits below the viewport's
// top, else under it. It also turns the tail to match, so it has to run for each showing.
float JourneyPage::PlaceChestInfo(float chestY) {
    engine::RectTransform* box = _ui->RewardWrapperTrans;
    const engine::Rect r = box->rect();
    // The map's cells are drawn at the popup's scale.
    const float half = JourneyNodeView::ChestNodeSize / 2;
    // Standing on the chest: the bubble's lower edge (its tail's tip) just over the chest's top, and never
    // lower than the spot above the node's middle.
    const float above = std::max(chestY + PopupAboveNode, chestY + half + PopupChestGap - r.yMin());
    // Say half the chest is 70, the gap 10 and the box reaches from -60 to 60. A chest at 200 asks
    // for at least 200 + 70 + 10 + 60 = 340, which puts the lower edge at 280. If BelowViewportTop
    // has to lower that, the bubble would slide towards the chest, so it goes under instead.
    const bool under = BelowViewportTop(_ui->PopupGo, box, above) < above;
    // Hanging under it, the tail turns up: its opening over the upper rim, which lies nearer the bubble's edge
    // than the lower one (the lower rim leaves room for the tail), and its tip over the bubble's top.
    float rise = 0;
    if (_rewardTail) {
        const float tail = _rewardTail->rect().height;
        // A tail 30 high sticks out by 22.
        rise = under ? tail - 8 : 0;
        _rewardTail->SetAnchorMin({0, under ? 1.0f : 0.0f});
        _rewardTail->SetAnchorMax({0, under ? 1.0f : 0.0f});
        // Both cases set the full placement, because the tail may still be turned from the chest
        // before.
        _rewardTail->SetAnchoredPosition({_rewardTailAt.x, under ? rise : _rewardTailAt.y});
        _rewardTail->GetNode()->SetLocalScale({1, under ? -1.0f : 1.0f, 1});
    }
    if (!under) return above;
    // With the same numbers and a rise of 22: 200 - 70 - 10 - 22 - 60 = 38. The box's top is then
    // at 98 and the tail's tip at 120, which is 10 below the chest's lower edge.
    return chestY - half - PopupChestGap - rise - r.yMax();
}

// Shrinks the bubble first and switches the popup off at the end. The popup is held by handle, as
// it may be gone by then.
void JourneyPage::HideChestInfo() {
    if (!_ui || !_ui->PopupGo || !_ui->RewardWrapperGo) return;
    engine::Tweens::KillAndReset(_popupTween);
    auto shrink = engine::Tweens::Scale(_ui->RewardWrapperGo, 0.0f, PopupScaleTime);
    shrink->SetTarget(_ui->RewardWrapperGo);
    engine::Handle<engine::Node> popup(_ui->PopupGo);
    shrink->OnComplete([popup] {
        if (engine::Node* p = popup.GetLive()) p->SetActive(false);
    });
    _popupTween = shrink;
}

void JourneyPage::OnClickPopup() {
    // Left running, the timer would start a second shrink later.
    engine::Tweens::KillAndReset(_pendingHide);
    HideChestInfo();
}

// The immediate form, for a page being closed: no shrink is left running behind it.
void JourneyPage::HidePopup() {
    engine::Tweens::KillAndReset(_pendingHide);
    engine::Tweens::KillAndReset(_popupTween);
    if (_ui && _ui->PopupGo) _ui->PopupGo->SetActive(false);
}

void JourneyPage::OnPlayButtonClick() {
    AnalyzeMgr::SendBtnClick(BtnClick::BtnNameEnum::BtnNamePlayBtn, BtnClick::SourceEnum::SourceJourneyScr);
    // Without journey data this is false, and the tap takes the journey route.
    if (AllLevelsFinished())
        StartMainPlay();
    else
        StartJourneyPlay();
}

void JourneyPage::StartJourneyPlay() {
    // The flow leaves the home area (this map and the bar) and starts the level through the background's
    // transition.
    JourneyHandler::TryStartGameMode();
}

void JourneyPage::StartMainPlay() {
    AnalyzeMgr::SendGameScrShow(GameScrShow::ScrNameEnum::ScrNameMgScr, GameScrShow::SourceEnum::SourceJourneyScr);
    // Closes the home area (this map) and its bar, then starts the next main level as home's Play does.
    MainPlayHandler::TryStartGameMode(UIType::Home);
}

// ---- the puppy's bubbles ----

engine::SkeletonView* JourneyPage::Puppy() const {
    return _ui ? _ui->PuppySkeletonAnim : nullptr;
}
engine::SkeletonView* JourneyPage::PuppyPaw() const {
    return _ui ? _ui->PuppyPawSkeletonAnim : nullptr;
}
engine::Node* JourneyPage::IdleFX() const {
    return _ui ? _ui->EffectLevelIdleGo : nullptr;
}

// The point over the puppy in the parent space of the end bubble. The start bubble is placed by
// the same point, so both bubbles need the same parent. Without a puppy or that parent it gives
// the origin.
engine::Vec3 JourneyPage::AbovePuppy() const {
    engine::SkeletonView* puppy = Puppy();
    engine::Node* space = _chatBarItemEnd ? _chatBarItemEnd->GetNode()->Parent() : nullptr;
    if (!puppy || !space) return {};
    const engine::Vec3 world = puppy->GetNode()->Position();
    const engine::Vec2 local = space->InverseTransformPoint({world.x, world.y});
    // With the puppy at the map's top edge the bubble comes down into the viewport rather than under its clip.
    auto* bubble = _chatBarItemEnd->GetNode()->GetComponent<engine::RectTransform>();
    return {local.x, BelowViewportTop(space, bubble, local.y + BubbleAbovePuppy), 0};
}

// Lowers y just enough to keep the box's top edge inside the viewport. With the viewport's top at
// 500, a box 120 high and a pivot of 0.5, the limit is 500 - 60 = 440: 470 becomes 440 and 300
// stays. PlaceChestInfo reads a lowered result as no room above. If a part is missing, y comes
// back unchanged.
float JourneyPage::BelowViewportTop(const engine::Node* space, const engine::RectTransform* box, float y) const {
    engine::Node* viewport = _ui && _ui->ScrollerGo ? _ui->ScrollerGo->FindChild("Viewport") : nullptr;
    auto* viewRect = viewport ? viewport->GetComponent<engine::RectTransform>() : nullptr;
    if (!space || !box || !viewRect) return y;
    const float top = space->InverseTransformPoint(viewport->TransformPoint({0, viewRect->rect().yMax()})).y;
    return std::min(y, top - box->rect().height * (1 - box->pivot().y));
}

void JourneyPage::ShowChatBarAbovePuppy(ChatBarItem* chatBarItem, const std::string& localKey, float duration) {
    if (!chatBarItem) return;
    KeepOnTop(chatBarItem->GetNode());
    chatBarItem->GetNode()->SetLocalPosition(AbovePuppy());
    chatBarItem->Show(LocaleMgr::TranslateFromLocaleKey(localKey), duration, false, BubbleDelay, 0);
}

void JourneyPage::OnUpdate() {
    GamePage::OnUpdate();
    // While the finish entrance controller reports true, the bubble is not moved.
    if (_showButterFinishEntrance && _finishEntranceController.OnUpdate()) return;
    if (!_followPuppy || !_chatBarItemEnd) return;
    // Done each frame, because scrolling brings in new cells that would cover the bubble and
    // carries the puppy along.
    KeepOnTop(_chatBarItemEnd->GetNode());
    _chatBarItemEnd->GetNode()->SetLocalPosition(AbovePuppy());
}

// ---- other page steps ----

void JourneyPage::AddEvent() {
    GamePage::AddEvent();
    // Only the controller chosen in Prepare listens.
    if (_showButterFinishEntrance)
        _finishEntranceController.AddEvent();
    else
        _homeEntranceController.AddEvent();
    Messager::Add(MessageCmd::OnSecondUpdate, this, &JourneyPage::UpdateRemainTime);
    Messager::Add(MessageCmd::JourneyHintCollect, this, &JourneyPage::DoHintCollectAnimation);
}

void JourneyPage::RemoveEvent() {
    GamePage::RemoveEvent();
    // Both are removed without asking the flag, so the removal does not depend on which one was
    // added.
    _finishEntranceController.RemoveEvent();
    _homeEntranceController.RemoveEvent();
    Messager::Remove(MessageCmd::OnSecondUpdate, this, &JourneyPage::UpdateRemainTime);
    Messager::Remove(MessageCmd::JourneyHintCollect, this, &JourneyPage::DoHintCollectAnimation);
}

void JourneyPage::OnReveal() {
    GamePage::OnReveal();
    if (_showButterFinishEntrance)
        _finishEntranceController.OnReveal();
    else
        _homeEntranceController.OnReveal();
    // Asks for this page's own top bar again, as another page may have set it meanwhile.
    if (TopInfo)
        Messager::Dispatch<::game::TopInfo, const ::game::BaseUIType*>(MessageCmd::TopRefresh, *TopInfo, BaseUIType);
}

void JourneyPage::SetVisible(bool isVisible) {
    GamePage::SetVisible(isVisible);
    if (_ui && _ui->ScrollerGo) _ui->ScrollerGo->SetActive(isVisible);
}

// HandInputOver and TakeInputBack change the hold through here, so release and retake must reach
// the same receiver: the flag must not change between the two.
void JourneyPage::SetInputActive(bool isActive) {
    if (_showButterFinishEntrance)
        _finishEntranceController.SetInputActive(isActive);
    else
        GamePage::SetInputActive(isActive);
}

bool JourneyPage::OnBack() {
    // While a show is running or the page is not open, the quit page is not offered.
    if (!CanEnterStack || IsPlaying || !IsOpening) return false;
    if (AbstractUIManager* ui = Manager()) ui->OpenPage(UIType::Quit);
    return true;
}

void JourneyPage::Clear() {
    GamePage::Clear();
    // Closed while its show runs: the show stops, its input given back and its completion run.
    EndInAnimation();
    HidePopup();
    if (GameMgr::Inst && GameMgr::Inst->PfxMgr) GameMgr::Inst->PfxMgr->HideToast();
}

void JourneyPage::OnRemove() {
    GamePage::OnRemove();
    // Does nothing more when Clear has already ended the show.
    EndInAnimation();
    engine::Tweens::KillAndReset(_pendingHide);
    engine::Tweens::KillAndReset(_hintPulse);
    engine::Tweens::KillAndReset(_popupTween);
    // The page's own references go first, then the factory is told to unload.
    _startTemplate.reset();
    _midTemplate.reset();
    _endTemplate.reset();
    GameViewFactory::UnloadJourneyStartCellView();
    GameViewFactory::UnloadJourneyMidCellView();
    GameViewFactory::UnloadJourneyEndCellView();
}

void JourneyPage::OnDestroy() {
    // Destroyed mid-show (its tweens die without a word): the hold the map gave back is taken again, so that
    // the page base gives back exactly the one it took.
    if (_inputHandedOver) {
        _inputHandedOver = false;
        if (AbstractUIManager* manager = Manager()) manager->SetInputActive(false);
    }
    // Dropped, not run: the page is going away, and the base gives back its own hold.
    _inCallback = nullptr;
    GamePage::OnDestroy();
}

// ---- the path animations ----

template <class Fn>
void JourneyPage::ForEachActiveCellBottomUp(Fn&& fn) const {
    if (!_scroller) return;
    // Cell indexes grow downwards, so going from the last to the first visits low levels before
    // high ones, and path pieces are gathered in walking order. An index below 0 ends the loop.
    const int first = _scroller->StartDataIndex();
    for (int d = _scroller->EndDataIndex(); d >= first && d >= 0; --d)
        if (auto* cell = dynamic_cast<JourneyCellView*>(_scroller->GetActiveCellView(d))) fn(*cell);
}

// Draws the path of the active cells from the bottom up, the whole path in one sequence and the
// walked part in another, while the nodes pop up along the way. The node index counts from 0.
void JourneyPage::DoShowPathAnimation(int currentNodeIndex, float duration) {
    _animNodeViews.clear();
    _fgPathSteps.clear();
    _bgPathSteps.clear();
    ForEachActiveCellBottomUp([&](JourneyCellView& cell) {
        for (size_t i = 0; i < cell.pathGroup.size(); ++i) {
            const JourneyPathGroup& group = cell.pathGroup[i];
            const int a = cell.NodeStartIndex + static_cast<int>(i);
            // With currentNodeIndex 4, nodes 0 to 3 give their finished path and node 4 its
            // in-progress piece; nodes above it add to the background list alone.
            if (a < currentNodeIndex)
                group.GetFinishedAnimationData(_fgPathSteps, false);
            else if (a == currentNodeIndex)
                group.GetInProgressAnimationData(_fgPathSteps);
            group.GetFinishedAnimationData(_bgPathSteps, true);
            // A group without a node of its own still adds path, but nothing to pop.
            if (i < cell.nodes.size() && cell.nodes[i]) _animNodeViews.push_back(cell.nodes[i]);
        }
    });
    // Both colours move at one speed: the walked one takes its share of the time and stops where it ends.
    const float bgLength = GetPathLength(_bgPathSteps);
    const float fgLength = GetPathLength(_fgPathSteps);
    // A background of 1000 in 2 seconds and a walked part of 400 give 0.8 seconds. No path at all
    // gives 0 instead of a division by zero.
    const float fgDuration = bgLength > 0 ? duration * (fgLength / bgLength) : 0.0f;
    engine::Tweens::KillAndReset(_pathBgSequence);
    engine::Tweens::KillAndReset(_pathFgSequence);
    _pathBgSequence = DoPathAnimation(_bgPathSteps, duration, bgLength, PathRevealDelay);
    _pathFgSequence = DoPathAnimation(_fgPathSteps, fgDuration, fgLength, PathRevealDelay);

    engine::Tweens::KillAndReset(_nodePopSequence);
    _nodePopSequence = engine::Tweens::MakeSequence();
    const size_t count = _animNodeViews.size();
    for (size_t k = 0; k < count; ++k) {
        // Pops are spread evenly over the duration: 5 nodes in 2 seconds start at 0, 0.5, 1, 1.5
        // and 2.
        JourneyNodeView* node = _animNodeViews[k];
        // A single node has no spacing to share out: it pops at once.
        const float delay = count > 1 ? duration / static_cast<float>(count - 1) * static_cast<float>(k) : 0.0f;
        if (node->root) {
            node->root->SetLocalScale({NodePopFromScale, NodePopFromScale, NodePopFromScale});
            _nodePopSequence->Insert(delay, engine::Tweens::Scale(node->root, 1.0f, NodePopTime));
        }
        if (node->canvasGroup) {
            // Hidden now and not when the pop starts, so that the node does not show before its
            // turn.
            node->canvasGroup->alpha = 0;
            _nodePopSequence->Insert(delay, engine::UiTweens::Fade(node->canvasGroup, 1.0f, NodePopTime));
        }
    }
}

// Extends the walked path after a finished level: from 3 to 4 it takes what was left of node 3's
// piece and then node 4's in-progress piece. Nodes between the two, if there are any, give their
// whole path. The background path stays as it is.
void JourneyPage::DoProgressAnimation(int fromNodeIndex, int toNodeIndex, float time) {
    _fgPathSteps.clear();
    ForEachActiveCellBottomUp([&](JourneyCellView& cell) {
        for (size_t i = 0; i < cell.pathGroup.size(); ++i) {
            const JourneyPathGroup& group = cell.pathGroup[i];
            const int a = cell.NodeStartIndex + static_cast<int>(i);
            if (a == fromNodeIndex)
                group.GetInProgressRemainAnimationData(_fgPathSteps);
            else if (a > fromNodeIndex && a < toNodeIndex)
                group.GetFinishedAnimationData(_fgPathSteps, false);
            else if (a == toNodeIndex)
                group.GetInProgressAnimationData(_fgPathSteps);
        }
    });
    engine::Tweens::KillAndReset(_progressSequence);
    _progressSequence = DoPathAnimation(_fgPathSteps, time, GetPathLength(_fgPathSteps), 0);
}

}  // namespace game
