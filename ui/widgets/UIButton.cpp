#include "ui/widgets/UIButton.h"

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIButton);

namespace {
// Templates write a game button's fields as they write the engine's button.
const bool kFieldsRegistered = [] {
    engine::TemplateFields::Register<UIButton>(
        [](UIButton& b, const engine::TemplateReader& r) {
            b.interactable = r.Bool("interactable", b.interactable);
            r.Ref("targetGraphic", &b.targetGraphic);
        },
        [](const UIButton& b, engine::TemplateWriter& w) {
            w.Bool("interactable", b.interactable);
            w.ComponentRef("targetGraphic", b.targetGraphic);
        });
    return true;
}();
}  // namespace

}  // namespace game
