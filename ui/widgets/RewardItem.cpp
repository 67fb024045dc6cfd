#include "ui/widgets/RewardItem.h"

#include "core/D.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RewardItem);

void RewardItem::SetAmount(int amount) {
    if (text) text->SetText(D::SafeFormat("x{0}", amount));
}

void RewardItem::ReadTemplate(const engine::TemplateReader& reader) {
    reader.Ref("icon", &icon);
    reader.Ref("text", &text);
}

void RewardItem::WriteTemplate(engine::TemplateWriter& writer) const {
    writer.ComponentRef("icon", icon);
    writer.ComponentRef("text", text);
}

}  // namespace game
