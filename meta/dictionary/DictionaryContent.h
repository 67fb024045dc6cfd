#pragma once
// The dictionary page's pager: the found words of the level, one page each, with arrows, the page number
// and a loading image until the definitions are in. Three pages are kept alive and refilled as it moves.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "ui/framework/LoopViewItem.h"
#include "ui/shell/ItemCache.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class DictionaryItem;
class DictionaryLoopView;
class PlayDataMgr;
class UIButton;

class DictionaryContent : public engine::Component {
    ENGINE_COMPONENT(DictionaryContent)
public:
    static constexpr int ItemNum = 3;

    DictionaryLoopView* loopView = nullptr;
    UIButton* buttonLeft = nullptr;
    UIButton* buttonRight = nullptr;
    engine::Text* textPageNo = nullptr;
    engine::Image* imageLoading = nullptr;

    void Init();
    void Prepare(PlayDataMgr* playDateMgr);
    void Clear();
    void UpdateDictionaryContent();
    void ResetDictionaryContent();
    void OnDestroy() override;

    LoopViewItem OnCreateItem(int index);
    void OnDeleteItem(const LoopViewItem& item);
    void OnUpdateItem(int index, const LoopViewItem& item);
    void OnItemIndexChange(int index, bool isNotify);
    void UpdateCurIndex(int index);
    void OnClickLeft();
    void OnClickRight();

    const std::vector<std::string>& FinishWords() const { return _finishWords; }
    const std::vector<DictionaryItem*>& LiveItems() const { return _items; }
    // The live page showing `word`, or null.
    DictionaryItem* ItemShowing(const std::string& word) const;
    bool IsLoading() const;

private:
    std::unique_ptr<ItemCache<DictionaryItem>> _itemCache;
    std::vector<DictionaryItem*> _items;
    std::vector<std::string> _finishWords;
    PlayDataMgr* _playDateMgr = nullptr;
    int _curIndex = -1;
};

}  // namespace game
