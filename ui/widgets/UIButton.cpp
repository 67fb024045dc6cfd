#include "ui/widgets/UIButton.h"

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIButton);

namespace {
// Templates write a game button's fields as they write the engine's button.
const bool kFieldsRegistered = [] {
    engine::TemplateFields::Register<UIButton>([](UIButton& b, engine::TemplateFieldVisitor& v) {
        v.Field("interactable", b.interactable);
        v.Ref("targetGraphic", b.targetGraphic);
    });
    return true;
}();
}  // namespace

}  // namespace game
