#pragma once
// The side bar under the letter panel of both play screens: the Hint, Shuffle, Firework, extra-word jar and
// dictionary buttons, each with its item deciding whether it shows and what badge it carries. Presses
// become messages (ClickHint, ClickShuffle, ClickFirework, ClickExtra); the pages the jar and the
// dictionary open are their play page's to open, through the actions it gives at Init. The three prop
// buttons are the named nodes the prop guides point at.
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class HorizontalLayoutGroup;
class RectTransform;
}  // namespace engine

namespace game {

class ExtraItem;
class PageArg;
class SideItem;
class UIButton;

class SideView : public engine::Component {
    ENGINE_COMPONENT(SideView)
public:
    static constexpr const char* HintTrans = "HintTrans";
    static constexpr const char* ShuffleTrans = "ShuffleTrans";
    static constexpr const char* FireworkTrans = "FireworkTrans";
    // The Shuffle button rests this long after a press: the board's half-turn.
    static constexpr float ShuffleLockTime = 1.05f;

    std::vector<SideItem*> sideItems;
    UIButton* hintUIButton = nullptr;
    UIButton* shuffleUIButton = nullptr;
    UIButton* fireworkUIButton = nullptr;
    UIButton* extraUIButton = nullptr;
    UIButton* dicUIButton = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    engine::HorizontalLayoutGroup* leftLayoutGroup = nullptr;
    engine::HorizontalLayoutGroup* rightLayoutGroup = nullptr;

    // What the bar's buttons ask of their play page where no message carries it.
    struct Actions {
        std::function<void()> OpenExtraInfo;   // the extra-word jar's page
        std::function<void()> OpenDictionary;  // the dictionary, once a word is found
    };

    void Init(bool isDc, Actions actions);
    void Prepare(const std::vector<std::shared_ptr<PageArg>>& args = {});
    // Spreads the five buttons over `width` (the board's width).
    void UpdateLayout(float width);
    void Close();
    void AddEvent();
    void RemoveEvent();
    void ExtraTryEnter();

    ExtraItem* GetExtraItem() const { return _extraItem; }

    // The presses (after the button's click lock).
    void OnClickHint();
    void OnClickShuffle();
    void OnClickFirework();
    void OnClickExtra();
    void OnClickDic();

    void OnDestroy() override;

private:
    SideItem* ItemOf(UIButton* button) const;

    Actions _actions;
    ExtraItem* _extraItem = nullptr;
    engine::SequencePtr _shuffleLock;
    bool _listening = false;
};

}  // namespace game
