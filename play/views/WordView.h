#pragma once
// One answer word's line in the answer area above the panel: its text, its colour by state, the hint
// underline behind it, the world position of each letter box (where flying letters land) and the coin and
// chrysalis icons over the boxes that carry one. Each mode derives its own word view (the find animation).
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Sequence.h"
#include "play/views/BoxItem.h"
#include "play/views/PosAndSizeInfo.h"
#include "ui/shell/ItemCache.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class BaseData;
class BaseWordData;
class ColorData;

class WordView : public engine::Component {
public:
    static constexpr float EffectDefaultFontSize = 90;

    engine::RectTransform* rectTransform = nullptr;
    engine::Image* hint = nullptr;
    engine::Text* wordText = nullptr;
    float effectScale = 1;

    virtual void Init(engine::Vec2 pos, engine::Vec2 size, BaseWordData* wordData, ItemCache<BoxItem>* itemCache,
                      engine::Node* cacheParent, std::function<float(char16_t)> getRate, float rateSize);
    virtual void UpdateHint(bool isAnim, float delay);
    virtual void UpdateState(bool /*isAnim*/) {}
    virtual void UpdateLetter() {}
    virtual void DelayUpdateState(float /*delay*/, bool /*isAnim*/) {}

    // World position of letter box `index`, clamped into the word.
    engine::Vec3 GetWordPosition(int index) const;
    engine::Vec3 GetWordPositionByLetter(char16_t letter) const;
    engine::Text* GetText() const { return wordText; }
    void ForceSetNotHintNotFind();
    void CleanUp();
    void ClearAllBoxItem();
    void ShowAllBoxItem();
    // Relayout: a 0.5 s move and resize inserted into `sequence` at `begin`, the hint underline following.
    void MoveAndScaleTo(const PosAndSizeInfo& info, const engine::SequencePtr& sequence, float begin);
    // Relayout into a new row: from `Offset` right of its place, 0.2 s; with `fade` the text fades in too.
    void NewLineMoveAndScaleTo(const PosAndSizeInfo& info, bool fade, const engine::SequencePtr& sequence, float begin);

    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    BaseWordData* WordData() const { return _wordData; }
    bool ShowsFind() const { return _isFind; }
    const std::vector<engine::Vec3>& LetterPositions() const { return _letterWordPos; }
    const std::unordered_map<BaseData*, BoxItem*>& BoxItems() const { return _boxItems; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The colour sets of the mode the line belongs to.
    virtual const ColorData* Colors() const { return nullptr; }
    // Re-lays the text when it or its alignment changed (always with `force`) and recomputes the letter
    // positions.
    void RefreshText(bool force);
    void UpdateTextColor();
    void ResizeHint(engine::Vec2 size);
    void CreateBoxItems();
    // The row turns found: the whole word (re-laid at once with `forceText`), then by the word's kind: an
    // answer's pulse, a bonus word's coins leaving from the last box down, a chrysalis word's icon collected.
    void ShowFound(bool isAnim, bool forceText);
    // An answer's pulse (`isAnim`) and the hint mark dropped; the modes differ in when they drop it.
    virtual void UpdateFindAnswer(bool isAnim) = 0;
    void UpdateFindBonus(bool isAnim);
    void UpdateFindChrysalis(bool isAnim);
    // The found pulse: up to 1.2 and back, `half` seconds each way; a new pulse ends the one before.
    void PlayFoundPulse(float half);

    BaseWordData* _wordData = nullptr;
    bool _isFind = false;
    float _hintDefaultHigh = 120;
    float _hintHorizonOffset = 55;
    engine::Color _hintColor{1, 1, 1, 1};
    std::vector<engine::Vec3> _letterWordPos;
    ItemCache<BoxItem>* _itemCache = nullptr;
    engine::Handle<engine::Node> _cacheParent;
    std::function<float(char16_t)> _getRate;
    float _rateSize = 0;
    std::unordered_map<BaseData*, BoxItem*> _boxItems;
    float _fontSize = 0;
    engine::SequencePtr _hintSequence;
    engine::SequencePtr _successSequence;
    engine::SequencePtr _collectSequence;

private:
    void OnShowBoxItem();
    bool _subscribed = false;
};

}  // namespace game
