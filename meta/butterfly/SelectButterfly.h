#pragma once
// The decoration editor's butterfly tab: the scene's display slots ("booths") above a grid of every hatched
// butterfly (highest rating first), three a row, each with its choose button; an empty text when nothing
// has hatched yet. The grid is built anew each time the tab shows.
#include <memory>
#include <vector>

#include "core/data/ButterFlySpectacle.h"
#include "engine/object/Component.h"
#include "ui/shell/ItemCache.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

class ButterflyBooth;
class ButterflyChoose;
class LoopViewItem;
class UIVerticalArrangeLoopView;

class SelectButterfly : public engine::Component {
    ENGINE_COMPONENT(SelectButterfly)
public:
    static constexpr const char* ChoosePrefab = "Local/UI/ButterflySelect/Prefab/ButterflyChoose.prefab";
    static constexpr int ItemNum = 18;  // cells kept in the cache
    static constexpr int RowMaxNum = 3;
    static constexpr float AdjacentSpace = 20;

    std::vector<ButterflyBooth*> Booths;  // in slot order
    UIVerticalArrangeLoopView* LoopView = nullptr;
    engine::Node* ObjEmpty = nullptr;
    engine::Text* TextEmpty = nullptr;

    SelectButterfly();
    ~SelectButterfly() override;

    void Awake() override;
    void Init();
    void Fill(ButterFlySpectacle spectacle);
    // Cells back to the cache.
    void Clear();
    void AddEvent();
    void RemoveEvent();

    const std::vector<ButterflyChoose*>& Cells() const { return _items; }
    const std::vector<int>& SortedList() const { return _sortedList; }

private:
    void OnChooseButterFly(ButterFlySpectacle spectacle, int slot, int butterflyIndex);
    LoopViewItem OnCreateItem(int index);
    void OnDeleteItem(const LoopViewItem& item);
    void OnUpdateItem(int index, const LoopViewItem& item);

    std::unique_ptr<ItemCache<ButterflyChoose>> _itemCache;
    std::vector<ButterflyChoose*> _items;
    std::vector<int> _sortedList;
    ButterFlySpectacle _spectacle = ButterFlySpectacle::First;
    bool _isInit = false;
};

}  // namespace game
