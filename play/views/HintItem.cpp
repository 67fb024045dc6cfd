/*
 * Registers HintItem and has its template fields read the same way as those of PropsItem.
 */
#include "play/views/HintItem.h"

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HintItem);

namespace {
const bool kFields = (engine::TemplateFields::RegisterLike(HintItem::kClassName, PropsItem::kClassName), true);
}  // namespace

}  // namespace game
