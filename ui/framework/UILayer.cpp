/*
 * Holds the layer values in one object built on demand and binds the public references of UILayer
 * to its members.
 */
#include "ui/framework/UILayer.h"

namespace game {

struct UILayerValues {
    // Length has to follow the entries by hand: there are 11 from Background to DialogHigh.
    UILayer Background{0, "Background"}, Play1{1000, "Play1"}, Play2{2000, "Play2"}, Play3{3000, "Play3"},
        PlayEffect{4000, "PlayEffect"}, PlayEffect2{5000, "PlayEffect2"}, PlayOverlay1{6000, "PlayOverlay1"},
        PlayOverlay2{7000, "PlayOverlay2"}, Dialog{8000, "Dialog"}, Effect{9000, "Effect"},
        DialogHigh{10000, "DialogHigh"}, Length{11, "Length"};

    static UILayerValues& Get() {
        // Never deleted, so the references stay valid while other statics are destroyed.
        static UILayerValues* values = new UILayerValues();
        return *values;
    }
};

#define WS_UILAYER(name) const UILayer& UILayer::name = UILayerValues::Get().name;
WS_UILAYER(Background)
WS_UILAYER(Play1) WS_UILAYER(Play2) WS_UILAYER(Play3) WS_UILAYER(PlayEffect) WS_UILAYER(PlayEffect2)
    WS_UILAYER(PlayOverlay1) WS_UILAYER(PlayOverlay2) WS_UILAYER(Dialog) WS_UILAYER(Effect) WS_UILAYER(DialogHigh)
        WS_UILAYER(Length)
#undef WS_UILAYER

}  // namespace game
