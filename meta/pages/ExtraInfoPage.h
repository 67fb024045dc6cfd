#pragma once
// The extra-words dialog, opened from the jar: the running level's extra words as chips wrapped into rows
// (newest first), the jar's progress towards 10 and a claim of 10 coins for every full set of 10.
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "core/TextCharWidthGenerator.h"
#include "meta/pages/ExtraInfoItem.h"
#include "ui/shell/GamePage.h"
#include "ui/shell/ItemCache.h"

namespace engine {
class RectTransform;
}

namespace game {

class ExtraInfoUI;

class ExtraInfoPage : public GamePage {
    ENGINE_COMPONENT(ExtraInfoPage)
public:
    static constexpr int DefaultCount = 8;

    ExtraInfoPage();
    ~ExtraInfoPage() override;

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    bool OnBack() override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDestroy() override;

    void OnClickCloseBtn();
    void OnClickClaimBtn();
    void Cleanup();
    void Generate();
    void AddText(const std::string& word);
    void CreateNewRow();
    engine::Node* GetRowItem(engine::Node* parent);
    void RefreshProgress();
    void UpdateBtnState();

    // --- what the page shows ---
    const std::vector<ExtraInfoItem*>& Items() const { return _extraInfoItems; }
    size_t RowCount() const { return _rows.size(); }
    engine::Node* Row(size_t i) const { return i < _rows.size() ? _rows[i] : nullptr; }
    int FinishCount() const { return _finishCount; }
    bool IsClaiming() const { return _isAnim; }

private:
    ExtraInfoUI* _ui = nullptr;
    std::unique_ptr<ItemCache<ExtraInfoItem>> _itemCache;
    std::vector<engine::Node*> _rows;
    std::vector<engine::Node*> _rowCache;
    std::vector<ExtraInfoItem*> _extraInfoItems;
    int _maxExtraCount = 10;
    bool _isAnim = false;
    int _finishCount = 0;
    std::unique_ptr<TextCharWidthGenerator> _textCharWidthGenerator;
    engine::RectTransform* _container = nullptr;
    float _horizontalSpacing = 0;
    // A chip's room around its word: the chip template's width less its word's.
    float _chipPadding = 0;
    std::shared_ptr<engine::Template> _extraInfoRowItem;
    engine::Node* _currentRow = nullptr;
    float _currentWidth = 0;
};

}  // namespace game
