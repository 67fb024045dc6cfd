#include "meta/pages/ExtraInfoItem.h"

#include "core/data/DataMgr.h"
#include "core/data/SettingsDataMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIType.h"
#include "ui/shell/UIMgr.h"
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
}

void ExtraInfoItem::OnClick() {
    if (!word || word->text.empty()) return;
    // The dictionary speaks English only.
    auto* settings = DataMgr::Inst ? DataMgr::Inst->SettingsDataMgr.get() : nullptr;
    if (!settings || settings->CurLanguageCode() != "en-US") return;
    if (UIMgr::Inst) UIMgr::Inst->OpenPage(UIType::GameDictionary);
}

void ExtraInfoItem::OnEnable() {
    ButtonExtension::AddListener(button, [this] { OnClick(); });
}

void ExtraInfoItem::OnDisable() {
    ButtonExtension::RemoveAllListeners(button);
}

}  // namespace game
