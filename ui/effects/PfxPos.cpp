/*
 * Registers the component and ties its two node pointers to template field names during static
 * initialisation, so a loaded template can fill them.
 */
#include "ui/effects/PfxPos.h"

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PfxPos);

namespace {
const bool kFields = [] {
    engine::TemplateFields::Register<PfxPos>([](PfxPos& p, engine::TemplateFieldVisitor& v) {
        v.NodeField("OriginPos", p.OriginPos);
        v.NodeField("TargetPos", p.TargetPos);
    });
    return true;
}();
}  // namespace

}  // namespace game
