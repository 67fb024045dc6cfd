/*
 * Registers the dictionary button and decides from the current language whether it is unlocked.
 */
#include "play/views/DicItem.h"

#include "core/data/DataMgr.h"
#include "core/data/SettingsDataMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DicItem);

namespace {
const bool kFields = [] {
    engine::TemplateFields::Register<DicItem>(&SideItemFields);
    return true;
}();
}  // namespace

// Needs the exact code "en-US"; without a data manager or settings it stays locked.
bool DicItem::IsUnlock() {
    auto* settings = DataMgr::Inst ? DataMgr::Inst->SettingsDataMgr.get() : nullptr;
    return settings && settings->CurLanguageCode() == "en-US";
}

}  // namespace game
