#pragma once
// The butterfly collection: every butterfly of the unlocked scenes in a grid of three a row, hatched ones
// with their name and stars, the others as "?", each with a button that unlocks or upgrades it with
// tokens; the token counter at the top.
#include <memory>
#include <vector>

#include "ui/shell/GamePage.h"
#include "ui/shell/ItemCache.h"

namespace game {

class ButterflyCollectionIcon;
class ButterflyCollectionUI;
class ButterflyTokenContent;
class UIVerticalArrangeLoopView;

class ButterflyCollectionPage : public GamePage {
    ENGINE_COMPONENT(ButterflyCollectionPage)
public:
    static constexpr const char* IconPath = "Local/UI/ButterflyCollection/Prefab/ButterflyCollectionIcon.prefab";
    static constexpr int ItemNum = 15;
    static constexpr int RowMaxNum = 3;
    static constexpr float ColumnSpace = 20;
    static constexpr float BottomPadding = 100;
    static constexpr float BlurTime = 0.25f;

    ButterflyCollectionPage();
    ~ButterflyCollectionPage() override;

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void Clear() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnRemove() override;
    void SortingLayer(const std::string& layerName, int order) override;

    void OnClickTop();
    // The live cells, in the order the list made them.
    const std::vector<ButterflyCollectionIcon*>& Cells() const { return _cells; }
    ButterflyCollectionIcon* CellOf(int butterflyIndex) const;
    UIVerticalArrangeLoopView* List() const;
    ButterflyTokenContent* Token() const { return _token; }
    ButterflyCollectionUI* UI() const { return _ui; }

private:
    void OnButterflyClear();

    ButterflyCollectionUI* _ui = nullptr;
    ButterflyTokenContent* _token = nullptr;
    std::unique_ptr<ItemCache<ButterflyCollectionIcon>> _itemCache;
    std::vector<ButterflyCollectionIcon*> _cells;
};

}  // namespace game
