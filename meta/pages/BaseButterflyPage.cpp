/*
 * Runs a butterfly scene: its buttons, its labels and the butterflies flying in it. Prepare picks
 * the scene into _spectacle, and once the fade-in is over InAnimComplete fills it with the
 * selected butterflies. From then on messages add or remove single ones through CreateButterFly
 * and RecycleButterFly. Both keep _showButterflies, the list of id and view in order of arrival,
 * in step with the view pool _itemCache. Clear hands the views back when the page closes, so the
 * next opening starts from an empty list.
 */
#include "meta/pages/BaseButterflyPage.h"

#include <algorithm>

#include "core/D.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/TimerEvent.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/loop/Player.h"
#include "engine/object/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/butterfly/ButterflyChrysalisProgress.h"
#include "meta/butterfly/ButterflyFly.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/ButterflyTokenContent.h"
#include "meta/butterfly/WaypointSlots.h"
#include "platform/ads/AdMgr.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/deeplink/DeepLinkingMgr.h"
#include "ui/framework/AbstractUIManager.h"
#include "ui/shell/GameViewFactory.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

using Platform::Analyze::EventBtnClick;
using Platform::Analyze::EventDlgShow;

namespace {
// Can be null, so callers test it, and delayed callbacks fetch it again instead of keeping the
// pointer.
ButterflyDataMgr* Data() {
    return ButterflyHandler::Data();
}

// Touches the node only when its state really changes, and accepts a null node.
void ShowNode(engine::Node* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

void Click(const EventBtnClick::BtnNameEnum& name) {
    AnalyzeMgr::SendEventBtnClick(name, EventBtnClick::SourceEnum::SourceButterflySceneDlg);
}
}  // namespace

// How far the screen's shape departs from the reference, as a factor of at least 1. A 1080x2400
// screen against 1080x1920 gives 1 and 1.25, so 1.25; a 1536x2048 one gives 1.42 and 1.07, so
// 1.33. Taller and wider screens both enlarge. A size of zero or less gives 1, which also avoids
// dividing by zero.
float BaseButterflyPage::AdapterFactor(float screenWidth, float screenHeight, float referenceWidth,
                                       float referenceHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceWidth <= 0 || referenceHeight <= 0) return 1;
    const float a = screenWidth / referenceWidth, b = screenHeight / referenceHeight;
    return std::max(a, b) / std::min(a, b);
}

void BaseButterflyPage::Init() {
    GamePage::Init();
    TopInfo.reset();
    // Binds a button to a method of this page. The listener holds a handle, so a click that
    // arrives after the page is gone does nothing. A missing button is skipped.
    auto wire = [this](UIButton* button, void (BaseButterflyPage::*handler)()) {
        if (!button) return;
        engine::Handle<BaseButterflyPage> self(this);
        ButtonExtension::AddListener(button, [self, handler] {
            if (BaseButterflyPage* page = self.GetLive()) (page->*handler)();
        });
    };
    wire(closeUIButton, &BaseButterflyPage::OnClickClose);
    wire(helpUIButton, &BaseButterflyPage::OnClickHelp);
    wire(continueUIButton, &BaseButterflyPage::OnClickContinue);
    wire(collectionUIButton, &BaseButterflyPage::OnClickCollection);
    wire(selectUIButton, &BaseButterflyPage::OnClickSelect);
    if (token) token->Init();
    // Without a parent node there is no pool, and CreateButterFly then returns null instead of
    // showing anything.
    if (butterflyContentTrans)
        _itemCache = std::make_unique<ItemCache<ButterflyFly>>(GameViewFactory::CreateButterflyFly(),
                                                               butterflyContentTrans, ButterflyPoolCapacity);
    Adapter();
}

void BaseButterflyPage::LocaleTranslate() {
    if (titleText) titleText->SetText(LocaleMgr::TranslateFromLocaleKey("Butterfly_Scene_Title"));
    if (continueText) continueText->SetText(LocaleMgr::TranslateFromLocaleKey("Common_Btn_Continue"));
}

// Meant to run once, from Init: it multiplies the current position in place, so a second call
// would shift the content again.
void BaseButterflyPage::Adapter() {
    engine::Player* player = engine::Player::Current();
    AbstractUIManager* manager = Manager();
    if (!player || !baseTrans) return;
    const engine::Vec2 reference =
        manager && manager->UIScaler ? manager->UIScaler->referenceResolution : engine::Vec2{1080, 1920};
    // Converted to float before the ratio below, which would lose its fraction in integer
    // division.
    const auto w = static_cast<float>(player->ScreenWidth()), h = static_cast<float>(player->ScreenHeight());
    const float f = AdapterFactor(w, h, reference.x, reference.y);
    // Only on screens taller than the reference does the offset grow along with the scale. At
    // 1080x2400, 2.22 is above 1.78, so an offset of -100 becomes -125; a wider screen is scaled
    // but not moved.
    if (h / w > reference.y / reference.x) baseTrans->SetAnchoredPosition(baseTrans->anchoredPosition() * f);
    baseTrans->GetNode()->SetLocalScale({f, f, f});
}

void BaseButterflyPage::Prepare(std::shared_ptr<PageArg> args) {
    GamePage::Prepare(args);
    // The top bar empties at once: the scene has buttons of its own.
    Messager::Dispatch<::game::TopInfo, const ::game::BaseUIType*>(MessageCmd::TopRefreshNoAnim,
                                                                   ::game::TopInfo::Empty(), BaseUIType);
    // Without an argument of this type, from keeps the value it had.
    if (auto* arg = dynamic_cast<BaseButterflyArg*>(args.get())) from = arg->From;
    switch (from) {
        case ButterflyFrom::Home:
            AnalyzeMgr::SendEventDlgShow(EventDlgShow::DlgNameEnum::DlgNameButterflySceneDlg,
                                         EventDlgShow::SourceEnum::SourceHomeScr);
            break;
        case ButterflyFrom::MainPlayFinish:
            AnalyzeMgr::SendEventDlgShow(EventDlgShow::DlgNameEnum::DlgNameButterflySceneDlg,
                                         EventDlgShow::SourceEnum::SourceLevelResultDlg);
            break;
        case ButterflyFrom::Journey:
            AnalyzeMgr::SendEventDlgShow(EventDlgShow::DlgNameEnum::DlgNameButterflySceneDlg,
                                         EventDlgShow::SourceEnum::SourceJourneyScr);
            break;
        default:
            break;
    }
    UpdateTimeText();
    ShowNode(timeGo, !ButterflyHandler::IsUnlock());
    ButterflyDataMgr* data = Data();
    // None is replaced by the first scene. This has to come before the progress is set below, and
    // the later handlers compare against the same value.
    _spectacle =
        data && data->SelectSpectacle != ButterFlySpectacle::None ? data->SelectSpectacle : ButterFlySpectacle::First;
    _isSelectButterfly = false;
    // The flag lives in the data manager and outlasts this page. Left true by a collect sequence
    // that never finished, it would keep the collection button blocked.
    if (data) data->UpdateIsPlayingAniState(false);
    UpdateRedDot();
    if (chrysalisProgress) chrysalisProgress->SetChrysalisProgress(_spectacle);
    if (waypoint) waypoint->InitSlots();
    if (AdMgr::Inst && !_isSelectButterfly) AdMgr::Inst->HideBanner();
    if (token) token->Prepare(false);
}

void BaseButterflyPage::Clear() {
    GamePage::Clear();
    // A close still waiting from SelectShowButterFly must not fire into the page's next opening.
    TimerEvent::Remove(Action<>(this, &BaseButterflyPage::DelayClose));
    ClearButterFlies();
    if (DeepLinkingMgr::Inst) DeepLinkingMgr::Inst->EndDeepLink();
}

// Each subscription, and the token's and the progress's own, needs its counterpart in RemoveEvent.
// OnSecondUpdate keeps the opening-time label current.
void BaseButterflyPage::AddEvent() {
    GamePage::AddEvent();
    Messager::Add(MessageCmd::OnCollectButterFly, this, &BaseButterflyPage::CollectButterFly);
    Messager::Add(MessageCmd::OnUnlockButterFly, this, &BaseButterflyPage::UnlockButterFly);
    Messager::Add(MessageCmd::OnChooseButterFly, this, &BaseButterflyPage::ChooseButterFly);
    Messager::Add(MessageCmd::OnCancelChooseButterFly, this, &BaseButterflyPage::CancelChooseButterFly);
    Messager::Add(MessageCmd::OnSelectShowButterFly, this, &BaseButterflyPage::SelectShowButterFly);
    Messager::Add(MessageCmd::OnCheckHaveCanCollectButterFly, this, &BaseButterflyPage::CheckHaveCanCollectButterFly);
    Messager::Add(MessageCmd::OnUpdateButterFlyRedDot, this, &BaseButterflyPage::UpdateRedDot);
    Messager::Add(MessageCmd::OnSecondUpdate, this, &BaseButterflyPage::UpdateTimeText);
    if (token) token->AddEvent();
    if (chrysalisProgress) chrysalisProgress->AddEvent();
}

void BaseButterflyPage::RemoveEvent() {
    GamePage::RemoveEvent();
    Messager::Remove(MessageCmd::OnCollectButterFly, this, &BaseButterflyPage::CollectButterFly);
    Messager::Remove(MessageCmd::OnUnlockButterFly, this, &BaseButterflyPage::UnlockButterFly);
    Messager::Remove(MessageCmd::OnChooseButterFly, this, &BaseButterflyPage::ChooseButterFly);
    Messager::Remove(MessageCmd::OnCancelChooseButterFly, this, &BaseButterflyPage::CancelChooseButterFly);
    Messager::Remove(MessageCmd::OnSelectShowButterFly, this, &BaseButterflyPage::SelectShowButterFly);
    Messager::Remove(MessageCmd::OnCheckHaveCanCollectButterFly, this,
                     &BaseButterflyPage::CheckHaveCanCollectButterFly);
    Messager::Remove(MessageCmd::OnUpdateButterFlyRedDot, this, &BaseButterflyPage::UpdateRedDot);
    Messager::Remove(MessageCmd::OnSecondUpdate, this, &BaseButterflyPage::UpdateTimeText);
    if (token) token->RemoveEvent();
    if (chrysalisProgress) chrysalisProgress->RemoveEvent();
}

void BaseButterflyPage::InAnimComplete() {
    GamePage::InAnimComplete();
    // The butterflies come first, so they are already in _showButterflies when the scene's state
    // is checked.
    ReadyFly();
    ButterflyHandler::CheckButterFlySceneState(_spectacle);
}

// Negative ids are passed over. None of these counts as just collected.
void BaseButterflyPage::ReadyFly() {
    for (int id : ButterflyHandler::GetSelectedButterFlyList(_spectacle))
        if (id >= 0) CreateButterFly(id, false);
}

void BaseButterflyPage::OnRemove() {
    GamePage::OnRemove();
    // The counterpart of CreateButterflyFly in Init.
    GameViewFactory::UnloadButterflyFly();
}

void BaseButterflyPage::PlayInAnimation(Callback callback) {
    if (!contentCanvasGroup) {
        // With nothing to fade, the callback still has to run, or the opening would be left
        // waiting for its end.
        if (callback) callback();
        return;
    }
    contentCanvasGroup->alpha = 0;
    auto fade = engine::UiTweens::Fade(contentCanvasGroup, 1, TimeAlpha);
    fade->SetTarget(this);
    fade->OnComplete(std::move(callback));
}

// Closes without an animation, so the callback runs at once.
void BaseButterflyPage::PlayOutAnimation(Callback callback) {
    if (callback) callback();
}

// Keeps the layer and order, so that butterflies created later get the same ones. With order 10
// the butterfly canvas gets 11 and the token 14, while each butterfly is handed 10 itself.
void BaseButterflyPage::SortingLayer(const std::string& layerName, int order) {
    _layerName = layerName;
    _order = order;
    if (butterflyContentCanvas) {
        butterflyContentCanvas->overrideSorting = true;
        butterflyContentCanvas->sortingLayerName = layerName;
        butterflyContentCanvas->sortingOrder = order + 1;
    }
    if (token) token->SortingLayer(layerName, order + 4);
    // Reaches only the views shown now; CreateButterFly does the same for new ones.
    for (auto& [id, fly] : _showButterflies) fly->SortingLayer(layerName, order);
}

// ---- handlers ----

bool BaseButterflyPage::HatchDue() const {
    // Asked afresh on each click. While a hatch is due, the button handlers return without effect,
    // so the player cannot leave the scene or open another page over it from here.
    return ButterflyHandler::IsCanHatchButterFly(_spectacle);
}

void BaseButterflyPage::OnClickClose() {
    if (HatchDue()) return;
    Click(EventBtnClick::BtnNameEnum::BtnNameButterflyCloseBtn);
    CloseUI();
}

void BaseButterflyPage::OnClickHelp() {
    if (HatchDue()) return;
    Click(EventBtnClick::BtnNameEnum::BtnNameButterflyGuideBtn);
    ButterflyHandler::ShowHelp();
}

void BaseButterflyPage::OnClickContinue() {
    if (HatchDue()) return;
    Click(EventBtnClick::BtnNameEnum::BtnNameButterflyContinueBtn);
    // Read before closing. While the butterflies are still locked, Continue only closes the page
    // and starts no level.
    const bool open = ButterflyHandler::IsUnlock();
    // Closed first: the page beneath starts the level and leaves its area, and must be on top by then.
    CloseUI();
    if (open) {
        if (DeepLinkingMgr::Inst) DeepLinkingMgr::Inst->ResetDeepLink();
        Messager::Dispatch<const ::game::BaseUIType*>(MessageCmd::ActivityStartMainPlay, BaseUIType);
    }
}

void BaseButterflyPage::OnClickCollection() {
    ButterflyDataMgr* data = Data();
    // Besides a due hatch, a collect sequence in progress blocks this button; CollectButterFly
    // raises and lowers that flag.
    if (HatchDue() || (data && data->IsPlayingAni)) return;
    Click(EventBtnClick::BtnNameEnum::BtnNameButterflyCollectionBtn);
    ButterflyHandler::ShowButterflyCollection();
    // Opening the collection can change what counts as new, so the dot is worked out again.
    UpdateRedDot();
}

void BaseButterflyPage::OnClickSelect() {
    if (HatchDue()) return;
    Click(EventBtnClick::BtnNameEnum::BtnNameButterflyDecorationBtn);
    ButterflyHandler::ShowSelect();
}

// Runs the callback once after the wait, on a sequence that has this page as its target. Callers
// capture a handle and check it, not a bare pointer.
void BaseButterflyPage::After(float seconds, std::function<void()> callback) {
    auto wait = engine::Tweens::MakeSequence();
    wait->SetTarget(this);
    wait->AppendInterval(seconds);
    wait->AppendCallback(std::move(callback));
}

// Brings in a freshly hatched butterfly in three steps: it appears at beginPos, after TimeDelay a
// surplus one leaves, and after TimeDelay2 more the progress and the red dot are updated.
void BaseButterflyPage::CollectButterFly(int id, engine::Vec3 beginPos) {
    ButterflyDataMgr* data = Data();
    if (!data) return;
    // In a scene whose selection has been edited, the newcomer is not shown. Only the dot and the
    // progress change, and the playing flag is lowered here because no sequence will do it.
    if (ButterflyHandler::IsEditedShowButterFly(_spectacle)) {
        UpdateRedDot();
        ButterflyHandler::CalculationChrysalisProgress(_spectacle);
        data->UpdateIsPlayingAniState(false);
        return;
    }
    ButterflyFly* fly = CreateButterFly(id, true);
    // Set after CreateButterFly has prepared the view, so beginPos decides where it appears. A
    // null view is tolerated, and the steps below still run, so the flag raised next is lowered in
    // the end.
    if (fly) fly->GetNode()->SetPosition(beginPos);
    data->UpdateIsPlayingAniState(true);
    engine::Handle<BaseButterflyPage> self(this);
    After(TimeDelay, [self, id] {
        BaseButterflyPage* page = self.GetLive();
        ButterflyDataMgr* d = Data();
        if (!page || !d) return;
        const int out = ButterflyHandler::HatchedChangeDisplayButterFly(page->_spectacle, id);
        // The newcomer is already in the list, hence the strict comparison: with a limit of 5, a
        // sixth entry sends one away. The butterfly named by out goes if it is on screen,
        // otherwise the one shown longest.
        if (static_cast<int>(page->_showButterflies.size()) > d->GetSceneShowMaxCount()) {
            if (out >= 0 && page->Shown(out))
                page->RecycleButterFly(out, true);
            else
                page->RecycleButterFly(true);
        }
        // The second wait leaves time for the departing butterfly's hide animation before the
        // progress changes.
        page->After(TimeDelay2, [self] {
            BaseButterflyPage* p = self.GetLive();
            if (!p) return;
            p->UpdateRedDot();
            ButterflyHandler::CalculationChrysalisProgress(p->_spectacle);
            if (ButterflyDataMgr* dd = Data()) dd->UpdateIsPlayingAniState(false);
        });
    });
}

// Shows a newly unlocked butterfly without any animation. Ids of other scenes and scenes with an
// edited selection are left alone.
void BaseButterflyPage::UnlockButterFly(int id) {
    ButterflyDataMgr* data = Data();
    if (!data || !ButterflyHandler::IsBelongFromScene(_spectacle, id) ||
        ButterflyHandler::IsEditedShowButterFly(_spectacle))
        return;
    const int out = ButterflyHandler::HatchedChangeDisplayButterFly(_spectacle, id);
    // Here room is made before the newcomer is added, hence >= where CollectButterFly has >. With
    // a limit of 5 and 5 shown, one leaves and the new one makes 5 again. The removal must be the
    // immediate kind, since an animated one keeps its entry until the hide ends.
    if (static_cast<int>(_showButterflies.size()) >= data->GetSceneShowMaxCount()) {
        if (out >= 0 && Shown(out))
            RecycleButterFly(out, false);
        else
            RecycleButterFly(false);
    }
    CreateButterFly(id, false);
}

// The message names its scene, and a page showing a different one ignores it. Unlike the unlock,
// this never pushes another butterfly out: in a full scene the choice is logged and dropped.
void BaseButterflyPage::ChooseButterFly(ButterFlySpectacle spectacle, int /*slot*/, int id) {
    ButterflyDataMgr* data = Data();
    if (!data || spectacle != _spectacle) return;
    if (Shown(id)) {
        D::Error("当前选择的蝴蝶已在场景中显示, 场景id:{0}", static_cast<int>(spectacle));
        return;
    }
    if (static_cast<int>(_showButterflies.size()) >= data->GetSceneShowMaxCount()) {
        D::Error("当场景展示的蝴蝶已达上限，不能在选择添加了, 场景id:{0}", static_cast<int>(spectacle));
        return;
    }
    CreateButterFly(id, false);
}

// The reverse of ChooseButterFly: the view goes back to the pool at once, which frees its place
// for the next choice.
void BaseButterflyPage::CancelChooseButterFly(ButterFlySpectacle spectacle, int id) {
    if (spectacle != _spectacle) return;
    if (!Shown(id)) {
        D::Error("当前需要取消的蝴蝶不在在场景中显示, 场景id:{0}", static_cast<int>(spectacle));
        return;
    }
    RecycleButterFly(id, false);
}

// Another scene was chosen, so this page closes after TimeAlpha. That is also the fade-in time, so
// a page of this class opened at the same moment has finished fading in by then.
void BaseButterflyPage::SelectShowButterFly(ButterFlySpectacle spectacle) {
    if (!IsOpening || spectacle == _spectacle || HatchDue()) return;
    _isSelectButterfly = true;
    // Removed before it is added, so a repeated message restarts the wait and does not queue a
    // second close.
    TimerEvent::Remove(Action<>(this, &BaseButterflyPage::DelayClose));
    TimerEvent::Add(TimeAlpha, Action<>(this, &BaseButterflyPage::DelayClose), false);
}

// A named method and not a lambda, because the timer entry is found again by object and method
// when it is removed.
void BaseButterflyPage::DelayClose() {
    CloseUI();
}

void BaseButterflyPage::CheckHaveCanCollectButterFly() {
    ButterflyHandler::CheckHaveCanHatchButterFly(_spectacle, -1);
}

void BaseButterflyPage::UpdateRedDot() {
    ShowNode(collectRedDotGo, ButterflyHandler::IsShownNewLabel());
}

// Called on opening and then on each second tick, so the label also disappears when the unlock
// happens while the page is open. It only hides the label; showing it is up to Prepare.
void BaseButterflyPage::UpdateTimeText() {
    if (ButterflyHandler::IsUnlock()) {
        if (timeGo && timeGo->ActiveSelf()) timeGo->SetActive(false);
        return;
    }
    if (timeText) timeText->SetText(ButterflyHandler::GetNextOpenDateStr());
}

// ---- butterfly views ----

ButterflyFly* BaseButterflyPage::Shown(int id) const {
    // A butterfly in its hide animation still counts as shown, because its entry stays until the
    // animation ends. Ids are unique in the list, since CreateButterFly refuses duplicates.
    for (const auto& [shownId, fly] : _showButterflies)
        if (shownId == id) return fly;
    return nullptr;
}

// Returns null when there is no pool, when the id is already shown or when the pool has no view to
// give; callers that use the result must check it.
ButterflyFly* BaseButterflyPage::CreateButterFly(int id, bool isJustCollect) {
    if (!_itemCache) return nullptr;
    if (Shown(id)) {
        D::Error("CreateButterFly 存在重复展示的蝴蝶");
        return nullptr;
    }
    ButterflyFly* fly = _itemCache->Pop();
    if (!fly) return nullptr;
    fly->SetButterflyInfo(waypoint, id, isJustCollect);
    // The name is empty until SortingLayer has been called, and that call then reaches the views
    // already shown.
    if (!_layerName.empty()) fly->SortingLayer(_layerName, _order);
    // Added at the back, so the front is the one shown longest, which the other RecycleButterFly
    // relies on.
    _showButterflies.emplace_back(id, fly);
    _tempButterFly = fly;
    return fly;
}

// Takes one butterfly out of the scene, at once or after its hide animation. An id that is not
// shown is ignored.
void BaseButterflyPage::RecycleButterFly(int id, bool isAni) {
    auto it = std::find_if(_showButterflies.begin(), _showButterflies.end(),
                           [id](const auto& entry) { return entry.first == id; });
    if (it == _showButterflies.end()) return;
    ButterflyFly* fly = it->second;
    if (!isAni) {
        fly->ClearButterfly();
        // Used without a null check because an entry can only come from this pool.
        _itemCache->Push(fly);
        _showButterflies.erase(it);
        return;
    }
    // The editing state lasts as long as the hide animation. The callback lowers it before looking
    // at the page, so it ends even if the page has gone.
    ButterflyHandler::DoUpdateIsEditing(true);
    engine::Handle<BaseButterflyPage> self(this);
    engine::Handle<ButterflyFly> handle(fly);
    fly->HideButterfly([self, handle, id] {
        ButterflyHandler::DoUpdateIsEditing(false);
        BaseButterflyPage* page = self.GetLive();
        ButterflyFly* f = handle.GetLive();
        if (!page || !f) return;
        // Searched again, because the list may have changed during the animation and the iterator
        // found above may be stale. The view is compared as well as the id, so a new view shown
        // under the same id keeps its entry.
        auto at = std::find_if(page->_showButterflies.begin(), page->_showButterflies.end(),
                               [id, f](const auto& entry) { return entry.first == id && entry.second == f; });
        if (at != page->_showButterflies.end()) page->_showButterflies.erase(at);
        if (page->_itemCache) page->_itemCache->Push(f);
    });
}

// Recycles the butterfly shown longest; an empty scene is left as it is.
void BaseButterflyPage::RecycleButterFly(bool isAni) {
    if (_showButterflies.empty()) return;
    RecycleButterFly(_showButterflies.front().first, isAni);
}

// Skips the hide animation. The list is emptied after the loop, when each view has been reset and
// handed back.
void BaseButterflyPage::ClearButterFlies() {
    for (auto& [id, fly] : _showButterflies) {
        fly->ClearButterfly();
        if (_itemCache) _itemCache->Push(fly);
    }
    _showButterflies.clear();
}

}  // namespace game
