// Class names of the test pages, for the component factory.
#include "tests/ui/GamePageTestScene.h"
#include "tests/ui/PageTestScene.h"

namespace game::test {

ENGINE_REGISTER_COMPONENT(TestPage);
ENGINE_REGISTER_COMPONENT(TestUIManager);
ENGINE_REGISTER_COMPONENT(TestGamePage);
ENGINE_REGISTER_COMPONENT(TestGameUIMgr);

}  // namespace game::test
