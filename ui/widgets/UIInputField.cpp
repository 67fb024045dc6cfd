/*
 * Registers the input field so that templates describe it just as they describe the engine's own.
 */
#include "ui/widgets/UIInputField.h"

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIInputField);

namespace {
const bool kFields =
    (engine::TemplateFields::RegisterLike(UIInputField::kClassName, engine::InputField::kClassName), true);
}  // namespace

}  // namespace game
