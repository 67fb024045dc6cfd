#pragma once
// An invisible graphic that takes hits: a page's input blocker. It draws nothing, while its rectangle still
// stops touches whenever its raycast-target flag is on.
#include "engine/ui/Graphic.h"

namespace game {

class UIRaycast : public engine::Graphic {
    ENGINE_COMPONENT(UIRaycast)
protected:
    void OnPopulateMesh(engine::Mesh& mesh) override { mesh.Clear(); }
};

}  // namespace game
