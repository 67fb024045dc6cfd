#include "meta/pages/ExtraInfoItem.h"

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Text.h"
#include "meta/dictionary/GameDictionaryHandler.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ExtraInfoItem);

namespace {
const bool kFields = [] {
    engine::TemplateFields::Register<ExtraInfoItem>([](ExtraInfoItem& i, engine::TemplateFieldVisitor& v) {
        v.Ref("word", i.word);
        v.Ref("button", i.button);
    });
    return true;
}();
}  // namespace

void ExtraInfoItem::Enter(const std::string& text) {
    if (word) word->SetText(text);
    // A chip made from its template is enabled before its references are read, so its first enabling
    // could not wire the button: each use wires it again.
    Wire();
}

void ExtraInfoItem::Wire() {
    ButtonExtension::RemoveAllListeners(button);
    ButtonExtension::AddListener(button, [this] { OnClick(); });
}

void ExtraInfoItem::OnClick() {
    if (!word || word->text.empty()) return;
    // The dictionary speaks English only; it opens at this word.
    GameDictionaryHandler::OpenDictionary(word->text, false);
}

void ExtraInfoItem::OnEnable() {
    Wire();
}

void ExtraInfoItem::OnDisable() {
    ButtonExtension::RemoveAllListeners(button);
}

}  // namespace game
