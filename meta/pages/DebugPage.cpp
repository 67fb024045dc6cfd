/*
 * Lets a developer type a coin count or a level and writes it into the player's data. AddEvent
 * ties the end of editing in each field to OnCoinChange or OnLevelChange; both parse the text with
 * ParseWhole, check the range, change the data and call ShowValues to read it back into labels and
 * fields. RemoveEvent undoes the wiring with the listener ids that AddEvent stored.
 */
#include "meta/pages/DebugPage.h"

#include <charconv>
#include <climits>

#include "core/D.h"
#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "core/data/PropsDataMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "play/main/MainPlayDataMgr.h"
#include "ui/bindings/DebugUI.h"
#include "ui/widgets/ButtonExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DebugPage);

void DebugPage::Init() {
    GamePage::Init();
    CanEnterStack = false;
    ClickBlankClose = false;
    PlayDefaultSound = false;
    IsShowAnim = false;
    _ui = dynamic_cast<DebugUI*>(BaseUI);
}

void DebugPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    // Set again after the base Prepare, so the value from Init holds whatever that call did to it.
    IsShowAnim = false;
    ShowValues();
}

void DebugPage::AddEvent() {
    GamePage::AddEvent();
    if (!_ui) return;
    if (_ui->CoinInputInputField)
        _coinListener =
            _ui->CoinInputInputField->onEndEdit.AddListener([this](const std::string& text) { OnCoinChange(text); });
    if (_ui->LevelInputInputField)
        _levelListener =
            _ui->LevelInputInputField->onEndEdit.AddListener([this](const std::string& text) { OnLevelChange(text); });
    ButtonExtension::AddListener(_ui->CloseButtonUIButton, [this] { CloseUI(); });
}

void DebugPage::RemoveEvent() {
    GamePage::RemoveEvent();
    if (!_ui) return;
    if (_ui->CoinInputInputField && _coinListener >= 0)
        _ui->CoinInputInputField->onEndEdit.RemoveListener(_coinListener);
    if (_ui->LevelInputInputField && _levelListener >= 0)
        _ui->LevelInputInputField->onEndEdit.RemoveListener(_levelListener);
    // With -1 back in place, a repeated RemoveEvent does not remove a listener by an outdated id.
    _coinListener = _levelListener = -1;
    ButtonExtension::RemoveAllListeners(_ui->CloseButtonUIButton);
}

// Copies the stored values into labels and fields. The fields are set without notification, so
// that filling them does not come back as an edit.
void DebugPage::ShowValues() {
    if (!_ui || !DataMgr::Inst) return;
    // The fields start from the player's own values too, not the template's.
    if (DataMgr::Inst->PropsDataMgr) {
        const std::string coins = std::to_string(DataMgr::Inst->PropsDataMgr->CoinNum());
        if (_ui->CoinTextText) _ui->CoinTextText->SetText(coins);
        if (_ui->CoinInputInputField) _ui->CoinInputInputField->SetTextWithoutNotify(coins);
    }
    if (DataMgr::Inst->MainPlayDataMgr) {
        const std::string level = std::to_string(DataMgr::Inst->MainPlayDataMgr->StageData.LevelIndex());
        if (_ui->LevelTextText) _ui->LevelTextText->SetText(level);
        if (_ui->LevelInputInputField) _ui->LevelInputInputField->SetTextWithoutNotify(level);
    }
}

// from_chars takes a leading minus but no plus, hence the skip: "+50" gives 50. The number must
// reach the end of the text, so "12a" and "1.5" are refused, as are an empty text, a lone "+", a
// leading space and a value too large for long long.
std::optional<long long> DebugPage::ParseWhole(const std::string& text) {
    long long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

bool DebugPage::OnCoinChange(const std::string& text) {
    const auto n = ParseWhole(text);
    if (!n) return false;
    // Checked while still a long long: 3000000000 parses well but would not fit the int it is cast
    // to below.
    if (*n < 0 || *n > INT_MAX) {
        D::Error("[DebugPage] Coin count refused: {0}", *n);
        return false;
    }
    if (!DataMgr::Inst || !DataMgr::Inst->PropsDataMgr) return false;
    DataMgr::Inst->PropsDataMgr->UpdateCoinNum(static_cast<int>(*n));
    // Sent after the update, so that a listener reading the coin count finds the new one.
    Messager::Dispatch<>(MessageCmd::SyncCoin);
    ShowValues();
    return true;
}

bool DebugPage::OnLevelChange(const std::string& text) {
    const auto n = ParseWhole(text);
    if (!n) return false;
    // Both ends are allowed: 1 and LevelCount pass, 0 and LevelCount + 1 are refused before any
    // data is touched.
    if (*n < 1 || *n > MainPlayDataMgr::LevelCount) {
        D::Error("[DebugPage] Level refused: {0} (the ladder runs from 1 to {1})", *n, MainPlayDataMgr::LevelCount);
        return false;
    }
    MainPlayDataMgr* play = DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
    if (!play) return false;
    play->StageData.CheatSetLevel(static_cast<int>(*n));
    play->UpdateGameEnd(true);
    play->ClearStore();
    ShowValues();
    return true;
}

}  // namespace game
