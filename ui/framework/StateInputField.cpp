/*
 * Registers the input field component and has templates read and write it with the engine input
 * field's own fields.
 */
#include "ui/framework/StateInputField.h"

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(StateInputField);

namespace {
const bool kFields =
    (engine::TemplateFields::RegisterLike(StateInputField::kClassName, engine::InputField::kClassName), true);
}  // namespace

}  // namespace game
