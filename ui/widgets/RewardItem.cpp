/*
 * Fills a reward's count label and tells the template loader which references to bind.
 */
#include "ui/widgets/RewardItem.h"

#include "core/D.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RewardItem);

namespace {
// The comma expression makes registration run while the program's statics are initialised; the
// constant itself carries no information.
const bool kFields = (engine::TemplateFields::Register<RewardItem>(&RewardItem::Fields), true);
}  // namespace

void RewardItem::SetAmount(int amount) {
    if (text) text->SetText(D::SafeFormat("x{0}", amount));
}

void RewardItem::Fields(RewardItem& c, engine::TemplateFieldVisitor& v) {
    v.Ref("icon", c.icon);
    v.Ref("text", c.text);
}

}  // namespace game
