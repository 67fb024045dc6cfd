#pragma once
// One item of the side bar under the panel: it decides whether its button shows (Enter, IsUnlock) and
// what badge it carries. The base shows itself when unlocked and hides on Exit when its template says so.
#include "engine/object/Component.h"
#include "engine/tween/Sequence.h"
#include "play/views/SidePositionType.h"

namespace engine {
class RectTransform;
class TemplateFieldVisitor;
}  // namespace engine

namespace game {

class SideItem : public engine::Component {
public:
    SidePositionType positionType = SidePositionType::None;
    engine::RectTransform* animTransform = nullptr;
    // Exit hides the item.
    bool isEnter = false;

    virtual SideItem* Init() { return this; }
    virtual void Prepare() {}
    virtual void UpdateState() {}
    virtual void Enter() { EnterAnim(); }
    virtual void Exit() { ExitAnim(); }
    virtual bool IsUnlock() { return true; }

    // Hidden, then shown again only when unlocked.
    void EnterAnim();
    void ExitAnim();

protected:
    float _enterDelay = 0;
    engine::SequencePtr _clickSequence;
};

// The side item's own template fields, for the field lists of its kinds.
void SideItemFields(SideItem& item, engine::TemplateFieldVisitor& v);

}  // namespace game
