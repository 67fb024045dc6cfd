/*
 * Lays out the extra words as chips in wrapped rows and pays out the full sets. Init measures the
 * chip and row templates once, and Prepare then recycles the old chips and rows, generates new
 * ones and sets progress, button and reward. The chips come from the level's restore data but the
 * progress from the count in CommonDataMgr, so the two numbers can differ. OnClickClaimBtn pays
 * the sets counted by Prepare, and _isAnim blocks closing and further claims until the coin effect
 * reports its end.
 */
#include "meta/pages/ExtraInfoPage.h"

#include <algorithm>
#include <string>

#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "core/store/RestoreData.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "journey/JourneyDataMgr.h"
#include "meta/CommonHandler.h"
#include "meta/props/PropsHandler.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "play/main/MainPlayDataMgr.h"
#include "ui/bindings/ExtraInfoUI.h"
#include "ui/effects/PfxMgr.h"
#include "ui/shell/GameViewFactory.h"
#include "ui/widgets/ButtonExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ExtraInfoPage);

using Platform::Analyze::CoinsChange;

namespace {
// The collected count behind progress, button and claim; without loaded data it is 0, which leaves
// nothing to claim.
int StoredCount() {
    auto* common = DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
    return common ? common->ExtraCollectCount() : 0;
}

void SetActive(engine::Node* node, bool active) {
    if (node && node->ActiveSelf() != active) node->SetActive(active);
}
}  // namespace

ExtraInfoPage::ExtraInfoPage() = default;
ExtraInfoPage::~ExtraInfoPage() = default;

void ExtraInfoPage::Init() {
    GamePage::Init();
    // Built anew at every opening.
    IsRemove = true;
    _ui = dynamic_cast<ExtraInfoUI*>(BaseUI);
    _container = _ui ? _ui->ContainerTrans : nullptr;
    auto chip = GameViewFactory::CreateExtraInfo();
    if (_container) _itemCache = std::make_unique<ItemCache<ExtraInfoItem>>(chip, _container->GetNode(), DefaultCount);
    // The chips' own text settings measure the words.
    engine::TextSettings settings;
    float fontSize = 44;
    if (chip) {
        // A throwaway chip is instantiated just to read its font and widths, then destroyed.
        // Without it, size 44, the default font settings and no padding apply.
        if (engine::Node* probe = chip->Instantiate(GetNode())) {
            if (auto* item = probe->GetComponent<ExtraInfoItem>(); item && item->word) {
                settings.font = item->word->font;
                fontSize = item->word->fontSize;
                // A chip exactly as wide as its word would put the letters on its rounded ends.
                auto* chipRect = probe->GetComponent<engine::RectTransform>();
                auto* wordRect = item->word->GetNode()->GetComponent<engine::RectTransform>();
                // A template chip 120 wide with a word 90 wide gives 30, added to each measured
                // word. The max keeps a word wider than its chip from making the padding negative.
                if (chipRect && wordRect)
                    _chipPadding = std::max(0.0f, chipRect->rect().width - wordRect->rect().width);
            }
            probe->Destroy();
        }
    }
    settings.fontSize = fontSize;
    // Overflow keeps a long word on one line, so that its full width is measured.
    settings.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    _textCharWidthGenerator = std::make_unique<TextCharWidthGenerator>(settings, 1.0f);
    _textCharWidthGenerator->SetTextSize(static_cast<int>(fontSize));
    _extraInfoRowItem = GameViewFactory::CreateExtraRowInfo();
    if (_extraInfoRowItem && _container)
        if (engine::Node* probe = _extraInfoRowItem->Instantiate(GetNode())) {
            // The gap comes from the row template, so that the wrapping in AddText counts the same
            // spacing as the layout group that places the chips.
            if (auto* row = probe->GetComponent<engine::HorizontalLayoutGroup>()) _horizontalSpacing = row->spacing;
            probe->Destroy();
        }
    if (!_ui) return;
    ButtonExtension::AddListener(_ui->CloseBtnUIButton, [this] { OnClickCloseBtn(); });
    ButtonExtension::AddListener(_ui->ClaimBtnUIButton, [this] { OnClickClaimBtn(); });
}

void ExtraInfoPage::LocaleTranslate() {
    if (!_ui) return;
    if (_ui->TitleText) _ui->TitleText->Lang("ExtraInfo_Title");
    if (_ui->ClaimTextText) _ui->ClaimTextText->Lang("Common_Btn_Claim");
}

void ExtraInfoPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    // Set before the calls below, since progress, button state and the division for _finishCount
    // all use it.
    _maxExtraCount = 10;
    if (_ui && _ui->WordsScroll) _ui->WordsScroll->SetVerticalNormalizedPosition(1);
    _isAnim = false;
    CommonHandler::UpdateExtraRed(false);
    Messager::Dispatch<>(MessageCmd::OnForceUpdateExtraProgress);
    // The previous chips and rows must be put away before Generate, which appends to the same
    // lists.
    Cleanup();
    Generate();
    RefreshProgress();
    UpdateBtnState();
    // Whole division: 25 stored words make 2 full sets, and the remaining 5 are not paid.
    _finishCount = StoredCount() / _maxExtraCount;
    if (!_ui) return;
    if (_ui->SubTitleText)
        _ui->SubTitleText->SetText(
            LocaleMgr::TranslateFromLocaleKey("ExtraInfo_SubTitle", std::to_string(_maxExtraCount)));
    // With 2 full sets the label shows 20. With none it shows 10, what one set pays, instead of 0.
    if (_ui->CountText) _ui->CountText->SetText("\xC3\x97" + std::to_string(std::max(1, _finishCount) * 10));
}

// Returns the chips to the item cache and parks the rows, inactive, in _rowCache for GetRowItem.
// Clearing _currentRow and the width makes the next AddText start a new row.
void ExtraInfoPage::Cleanup() {
    for (ExtraInfoItem* item : _extraInfoItems)
        if (item && _itemCache) _itemCache->Push(item);
    for (engine::Node* row : _rows) {
        row->SetActive(false);
        _rowCache.push_back(row);
    }
    _extraInfoItems.clear();
    _rows.clear();
    _currentRow = nullptr;
    _currentWidth = 0;
}

void ExtraInfoPage::Generate() {
    if (!DataMgr::Inst) return;
    // The jar of the level on screen: a journey level's own record on the journey's play screen.
    const CommonDataMgr* common = DataMgr::Inst->CommonDataMgr.get();
    const std::vector<std::string>* found = nullptr;
    if (common && common->CurrentGameScr == GameScr::JourneyPlay) {
        if (auto* journey = DataMgr::Inst->JourneyDataMgr.get()) found = &journey->RestoreData().ExtraProgress;
    } else if (auto* main = DataMgr::Inst->MainPlayDataMgr.get()) {
        found = &main->RestoreData().ExtraProgress;
    }
    if (!found) return;
    const auto& words = *found;
    // Walked from the back, so the word appended last comes first.
    for (auto it = words.rbegin(); it != words.rend(); ++it) AddText(*it);
}

// Places one chip, opening a new row when it no longer fits. With a container 600 wide, spacing 20
// and chips of 200, the running width goes 0, 220, 440; the third chip would reach 640 and wraps.
// A chip wider than the container still gets a row, which it then has to itself.
void ExtraInfoPage::AddText(const std::string& word) {
    if (!_container || !_itemCache) return;
    const float width = (_textCharWidthGenerator ? _textCharWidthGenerator->GenerateWordWidth(word) : 0) + _chipPadding;
    if (!_currentRow || _container->rect().width < _currentWidth + width) CreateNewRow();
    if (!_currentRow) return;
    _currentWidth += width + _horizontalSpacing;
    ExtraInfoItem* item = _itemCache->Pop();
    if (!item) return;
    item->GetNode()->SetParent(_currentRow, false);
    item->GetNode()->SetAsLastSibling();
    item->Enter(word);
    // The width is given both to the rect and, where there is one, to the layout element, so that
    // the row's layout group works with the measured width too.
    if (auto* rect = item->GetNode()->GetComponent<engine::RectTransform>())
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    if (auto* element = item->GetNode()->GetComponent<engine::LayoutElement>()) element->preferredWidth = width;
    _extraInfoItems.push_back(item);
}

void ExtraInfoPage::CreateNewRow() {
    _currentRow = GetRowItem(_container ? _container->GetNode() : nullptr);
    _currentWidth = 0;
}

// Takes a parked row if there is one, otherwise instantiates the template. The row is entered in
// _rows, where Cleanup finds it again; null means no parent or no template.
engine::Node* ExtraInfoPage::GetRowItem(engine::Node* parent) {
    if (!parent) return nullptr;
    engine::Node* row = nullptr;
    if (!_rowCache.empty()) {
        row = _rowCache.back();
        _rowCache.pop_back();
        row->SetParent(parent, false);
    } else if (_extraInfoRowItem) {
        row = _extraInfoRowItem->Instantiate(parent);
    }
    if (!row) return nullptr;
    // A reused row may stand anywhere among its siblings, so it is moved to the end to keep the
    // rows in the order they are filled.
    row->SetAsLastSibling();
    _rows.push_back(row);
    row->SetActive(true);
    return row;
}

void ExtraInfoPage::RefreshProgress() {
    const int count = StoredCount();
    if (!_ui) return;
    // The bar may pass its end: 25 words read as 2.5.
    if (_ui->ProgressBarSlider) {
        // Below one set the scale stays at 1, so 7 words fill 0.7 of it. From 10 on the maximum
        // grows with the value and the bar stays full.
        _ui->ProgressBarSlider->maxValue = std::max(1.0f, static_cast<float>(count) / _maxExtraCount);
        _ui->ProgressBarSlider->SetValueWithoutNotify(static_cast<float>(count) / _maxExtraCount);
    }
    if (_ui->ProgressTextText)
        _ui->ProgressTextText->SetText(std::to_string(count) + "/" + std::to_string(_maxExtraCount));
}

void ExtraInfoPage::UpdateBtnState() {
    const bool claimable = StoredCount() >= _maxExtraCount;
    if (!_ui) return;
    SetActive(_ui->Bg_EnableGo, claimable);
    SetActive(_ui->Bg_DisableGo, !claimable);
    if (_ui->ClaimBtnUIButton) _ui->ClaimBtnUIButton->SetInteractable(claimable);
}

void ExtraInfoPage::OnClickCloseBtn() {
    if (_isAnim) return;
    CloseUI();
}

bool ExtraInfoPage::OnBack() {
    // False without calling the base, so the back action cannot close the page during a claim.
    if (_isAnim) return false;
    return GamePage::OnBack();
}

void ExtraInfoPage::OnPointerUp(engine::PointerEventData& e) {
    if (_isAnim) return;
    GamePage::OnPointerUp(e);
}

// Pays 10 coins for each full set and takes 10 words off the count for it: with 25 stored, 20
// coins are added and 5 words remain. Coins and count change within this call without waiting for
// the flying coins; the callback is what gives input back and closes the page.
void ExtraInfoPage::OnClickClaimBtn() {
    if (_isAnim || _finishCount <= 0) return;
    // Set before anything is paid, so a second tap cannot pay the same sets again.
    _isAnim = true;
    const int coins = _finishCount * 10;
    PropsHandler::DoAddCoin(coins, false);
    SetInputActivePage(false);
    // The effect may end after the page is gone, so the callback holds a handle and does nothing
    // then.
    engine::Handle<ExtraInfoPage> self(this);
    auto done = [self] {
        ExtraInfoPage* page = self.GetLive();
        if (!page) return;
        page->SetInputActivePage(true);
        page->_isAnim = false;
        page->CloseUI();
    };
    engine::Node* from = _ui && _ui->CoinGo ? _ui->CoinGo : nullptr;
    const bool flies = GameMgr::Inst && GameMgr::Inst->PfxMgr &&
                       GameMgr::Inst->PfxMgr->DoAddStackOfCoins(coins, true, from, done).has_value();
    CommonHandler::DoUpdateExtraCollectCount(StoredCount() - _finishCount * 10);
    // Both read the count stored just above, so progress shows the remainder, 5/10 in the example,
    // and the claim button goes inactive below 10.
    RefreshProgress();
    UpdateBtnState();
    AnalyzeMgr::SendCoinChange(PropsHandler::PropsToString(coins, 0, 0, 0), CoinsChange::SourceEnum::SourceExtraword,
                               coins, 0, 0, 0);
    // Without an effect manager nothing flies, and nothing would ever close the page.
    if (!flies && !(GameMgr::Inst && GameMgr::Inst->PfxMgr)) done();
}

void ExtraInfoPage::OnDestroy() {
    GamePage::OnDestroy();
    GameViewFactory::UnloadExtraInfo();
}

}  // namespace game
