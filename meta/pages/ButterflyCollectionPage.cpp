/*
 * Shows the butterflies of the unlocked scenes in a recycled, scrolling grid. Init prepares a pool
 * of cells and the token counter once; Prepare then starts the list with callbacks that take a
 * cell from the pool, fill it by index and give it back. _cells mirrors the cells the list holds
 * at the moment, and CellOf searches only those. Clear shuts the list down and has the chrysalis
 * progress worked out again.
 */
#include "meta/pages/ButterflyCollectionPage.h"

#include <algorithm>

#include "core/Messager.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "meta/butterfly/ButterflyCollectionIcon.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/ButterflyTokenContent.h"
#include "ui/bindings/ButterflyCollectionUI.h"
#include "ui/shell/GameViewFactory.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIParticles.h"
#include "ui/widgets/UIVerticalArrangeLoopView.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyCollectionPage);

ButterflyCollectionPage::ButterflyCollectionPage() = default;
ButterflyCollectionPage::~ButterflyCollectionPage() = default;

void ButterflyCollectionPage::Init() {
    GamePage::Init();
    // The grid is the show; the page itself does not pop.
    IsShowAnim = false;
    _ui = dynamic_cast<ButterflyCollectionUI*>(BaseUI);
    if (!_ui) return;
    // The callbacks hold a handle instead of a bare pointer, so a click that arrives after the
    // page is destroyed finds no live page and does nothing.
    engine::Handle<ButterflyCollectionPage> self(this);
    ButtonExtension::AddListener(_ui->CloseBtnUIButton, [self] {
        if (ButterflyCollectionPage* page = self.GetLive()) page->CloseUI();
    });
    ButtonExtension::AddListener(_ui->TopBtnUIButton, [self] {
        if (ButterflyCollectionPage* page = self.GetLive()) page->OnClickTop();
    });
    // The pool is made for 15 icons, which is five rows of three. Without a container there is no
    // pool, and Prepare then leaves the list unstarted.
    if (_ui->ContainerGo)
        _itemCache = std::make_unique<ItemCache<ButterflyCollectionIcon>>(GameViewFactory::Create(IconPath),
                                                                          _ui->ContainerGo, ItemNum);
    if (_itemCache) _itemCache->Preload();
    if (UIVerticalArrangeLoopView* list = List()) list->SetParameter(RowMaxNum, ColumnSpace, BottomPadding);
    if (engine::Node* tokenGo = _ui->ButterflyTokenContentGo) {
        _token = tokenGo->GetOrAddComponent<ButterflyTokenContent>();
        // Fields that are already set are kept. All the widgets are in place before the counter's
        // own Init runs.
        if (!_token->UiButtonToken) {
            engine::Node* button = tokenGo->FindChild("TokenBtn");
            _token->UiButtonToken = button ? button->GetComponent<UIButton>() : nullptr;
        }
        if (!_token->ImageIcon) _token->ImageIcon = _ui->TokenIconImg;
        if (!_token->TextToken) _token->TextToken = _ui->TokenTextText;
        if (!_token->UIParticlesEffect) _token->UIParticlesEffect = tokenGo->FindChild("TokenEffect");
        _token->Init();
    }
}

void ButterflyCollectionPage::LocaleTranslate() {
    if (!_ui) return;
    if (_ui->TitleText) _ui->TitleText->Lang("Butterfly_Collection_Title");
    if (_ui->TopTextText) _ui->TopTextText->Lang("Common_Btn_Top");
}

UIVerticalArrangeLoopView* ButterflyCollectionPage::List() const {
    return _ui ? _ui->LoopViewVerLoop : nullptr;
}

void ButterflyCollectionPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    if (_token) _token->Prepare(true);
    // Without a show animation the backdrop dims by itself.
    if (_gameUI && _gameUI->BlurBgCanvasGroup) {
        SetBlurBgState(true);
        // The fade starts from fully transparent at each opening and reaches full strength in a
        // quarter of a second.
        _gameUI->BlurBgCanvasGroup->alpha = 0;
        engine::UiTweens::Fade(_gameUI->BlurBgCanvasGroup, 1, BlurTime)->SetTarget(this);
    }
    ButterflyDataMgr* data = ButterflyHandler::Data();
    if (!data) return;
    const std::vector<int> shownNew = data->GetShownNewLabelButterFlyIndex();
    data->SetShownNewLabelList(&shownNew);
    UIVerticalArrangeLoopView* list = List();
    if (!list || !_itemCache) return;
    // The scene's enum value serves as the number of unlocked scenes: with value 2 and 10
    // butterflies a scene the grid has 20 cells. A negative product is raised to zero below, which
    // gives an empty grid.
    const int count = static_cast<int>(ButterflyHandler::GetLastUnlockScene()) * data->GetSampleSceneButterflyCount();
    engine::Handle<ButterflyCollectionPage> self(this);
    list->Initialize(
        std::max(count, 0), 0,
        [self](int index) {
            ButterflyCollectionPage* page = self.GetLive();
            // If the page is gone or the pool yields nothing, the list receives an empty item, and
            // the two other callbacks skip such an item because it carries no cell.
            ButterflyCollectionIcon* cell = page && page->_itemCache ? page->_itemCache->Pop() : nullptr;
            if (!cell) return LoopViewItem();
            cell->Create();
            cell->SetIndex(index);
            page->_cells.push_back(cell);
            return LoopViewItem(cell->GetNode(), cell);
        },
        [self](const LoopViewItem& item) {
            ButterflyCollectionPage* page = self.GetLive();
            auto* cell = item.ParamAs<ButterflyCollectionIcon*>();
            if (!page || !cell) return;
            // The cell leaves _cells before it returns to the pool, so CellOf cannot find one that
            // is waiting for reuse.
            page->_cells.erase(std::remove(page->_cells.begin(), page->_cells.end(), cell), page->_cells.end());
            if (page->_itemCache) page->_itemCache->Push(cell);
        },
        [](int index, const LoopViewItem& item) {
            // A recycled cell still shows its former butterfly until this fills it for the new
            // index.
            if (auto* cell = item.ParamAs<ButterflyCollectionIcon*>()) cell->Fill(index);
        },
        nullptr);
    list->SetCurIndex(0);
}

void ButterflyCollectionPage::OnClickTop() {
    if (UIVerticalArrangeLoopView* list = List(); list && list->IsInit()) {
        // Any running scroll is stopped before the jump, otherwise it could carry the list away
        // from the top again.
        list->StopMotion();
        list->SetCurIndex(0);
    }
}

// Only butterflies whose cells exist and are active can be found; one scrolled out of the list
// gives null, so callers must check. The pointer should not be kept, since scrolling can hand the
// same cell to another butterfly.
ButterflyCollectionIcon* ButterflyCollectionPage::CellOf(int butterflyIndex) const {
    for (ButterflyCollectionIcon* cell : _cells)
        if (cell && cell->ButterflyIndex() == butterflyIndex && cell->GetNode()->ActiveSelf()) return cell;
    return nullptr;
}

void ButterflyCollectionPage::Clear() {
    GamePage::Clear();
    if (UIVerticalArrangeLoopView* list = List()) list->DeInitialize();
    ButterflyDataMgr* data = ButterflyHandler::Data();
    // Uses the scene selected in the data, or the first scene when there is no data.
    ButterflyHandler::CalculationChrysalisProgress(data ? data->SelectSpectacle : ButterFlySpectacle::First);
}

void ButterflyCollectionPage::AddEvent() {
    GamePage::AddEvent();
    Messager::Add(MessageCmd::OnButterflyClear, this, &ButterflyCollectionPage::OnButterflyClear);
    if (_token) _token->AddEvent();
}

void ButterflyCollectionPage::RemoveEvent() {
    GamePage::RemoveEvent();
    Messager::Remove(MessageCmd::OnButterflyClear, this, &ButterflyCollectionPage::OnButterflyClear);
    // The token counter's subscriptions follow the page's, so each AddEvent needs its matching
    // RemoveEvent.
    if (_token) _token->RemoveEvent();
}

void ButterflyCollectionPage::OnButterflyClear() {
    CloseUI();
}

void ButterflyCollectionPage::SortingLayer(const std::string& layerName, int order) {
    if (_token) _token->SortingLayer(layerName, order);
}

void ButterflyCollectionPage::OnRemove() {
    GamePage::OnRemove();
    // Releases the icon prefab under the same path that Init created it from.
    GameViewFactory::Unload(IconPath);
}

}  // namespace game
