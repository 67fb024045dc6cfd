#pragma once
// A reward's icon and its count, shown as "x{0}".
#include "engine/assets/TemplateFields.h"
#include "engine/object/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class RewardItem : public engine::Component {
    ENGINE_COMPONENT(RewardItem)
public:
    engine::Image* icon = nullptr;
    engine::Text* text = nullptr;

    void SetAmount(int amount);

    static void Fields(RewardItem& c, engine::TemplateFieldVisitor& v);
};

}  // namespace game
