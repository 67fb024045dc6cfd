#pragma once
// The game's drawing layers. A layer's key is the sorting order of its layer canvas; pages on a layer get
// orders from the key upward. Length is the count of the layers, a marker and never a drawing layer.
#include "ui/framework/BaseUILayer.h"

namespace game {

class UILayer : public BaseUILayer {
public:
    static const UILayer &Background, &Play1, &Play2, &Play3, &PlayEffect, &PlayEffect2, &PlayOverlay1, &PlayOverlay2,
        &Dialog, &Effect, &DialogHigh, &Length;

private:
    friend struct UILayerValues;
    using BaseUILayer::BaseUILayer;
};

}  // namespace game
