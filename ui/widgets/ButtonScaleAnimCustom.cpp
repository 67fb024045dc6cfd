/*
 * Registers the component with the factory and lets templates set on it the same fields as on
 * ButtonScaleAnim.
 */
#include "ui/widgets/ButtonScaleAnimCustom.h"

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButtonScaleAnimCustom);

namespace {
const bool kFields =
    (engine::TemplateFields::RegisterLike(ButtonScaleAnimCustom::kClassName, ButtonScaleAnim::kClassName), true);
}  // namespace

}  // namespace game
