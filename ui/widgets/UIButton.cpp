#include "ui/widgets/UIButton.h"

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIButton);

namespace {
// Templates write a game button as they write the engine's button.
const bool kFields = (engine::TemplateFields::RegisterLike(UIButton::kClassName, engine::Button::kClassName), true);
}  // namespace

}  // namespace game
