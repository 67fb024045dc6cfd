#pragma once
// One extra word's chip on the extra-words page; a tap opens the dictionary at the word.
#include <string>

#include "ui/shell/RecyclableItem.h"

namespace engine {
class Text;
}

namespace game {

class UIButton;

class ExtraInfoItem : public RecyclableItem {
    ENGINE_COMPONENT(ExtraInfoItem)
public:
    engine::Text* word = nullptr;
    UIButton* button = nullptr;

    void Enter(const std::string& text);
    engine::Text* GetText() const { return word; }
    void OnClick();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Wire();
};

}  // namespace game
