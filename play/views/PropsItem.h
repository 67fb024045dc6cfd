#pragma once
// A prop's item of the side bar (Hint, Shuffle, Firework): shown from its unlock level on, with the stock as
// badge, or the coin price when the stock is empty.
#include "core/store/PropsType.h"
#include "play/views/SideItem.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

class UIButton;

class PropsItem : public SideItem {
    ENGINE_COMPONENT(PropsItem)
public:
    PropsType propsType = PropsType::None;
    engine::Node* coins = nullptr;
    engine::Node* redDot = nullptr;
    engine::Text* coinCount = nullptr;
    engine::Text* redCount = nullptr;
    UIButton* button = nullptr;

    SideItem* Init() override;
    void Prepare() override { UpdateState(); }
    void UpdateState() override;
    void Enter() override;
    void Exit() override;
    bool IsUnlock() override;
    void UpdatePropsView(PropsType type);

    void OnDestroy() override;

private:
    bool _listening = false;
};

void PropsItemFields(PropsItem& item, engine::TemplateFieldVisitor& v);

}  // namespace game
