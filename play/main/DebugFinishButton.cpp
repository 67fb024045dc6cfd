/*
 * Switches the node that carries the debug button on or off; without a button it does nothing.
 */
#include "play/main/DebugFinishButton.h"

#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DebugFinishButton);

void DebugFinishButton::ChangeState(bool show) {
    if (debug) debug->GetNode()->SetActive(show);
}

}  // namespace game
