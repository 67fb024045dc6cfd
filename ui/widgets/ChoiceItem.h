#pragma once
// One check-box row of a choice list: a click checks it (or, when allowed, unchecks it) and tells the
// owner which row it was.
#include <functional>
#include <string>

#include "engine/assets/TemplateFields.h"
#include "engine/object/Component.h"

namespace engine {
class Text;
}

namespace game {

class UIButton;

class ChoiceItem : public engine::Component {
    ENGINE_COMPONENT(ChoiceItem)
public:
    UIButton* _button = nullptr;
    engine::Text* _contentText = nullptr;
    engine::Node* _checkedGo = nullptr;
    engine::Node* _normalGo = nullptr;
    int Id = 0;

    ChoiceItem* Init(std::function<void(ChoiceItem*)> onClickChoice, int id, bool clickCancel);
    void Prepare() { UpdateChoiceState(false); }
    void UpdateChoiceState(bool isChecked);
    void UpdateChoiceText(const std::string& choiceText);
    bool IsChecked() const { return _isChecked; }
    void OnClick();

    void OnEnable() override;
    void OnDisable() override;
    static void Fields(ChoiceItem& c, engine::TemplateFieldVisitor& v);

private:
    bool _isChecked = false;
    bool _clickCancel = false;
    std::function<void(ChoiceItem*)> _onClickChoice;
};

}  // namespace game
