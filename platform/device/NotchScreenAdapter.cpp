/*
 * Works out in Awake how far the area's top edge has to come down, then moves it in UpdateLayout,
 * called from Start or, with customStart set, through CustomStart. Awake has to run first, since
 * it fills the offsets that UpdateLayout applies.
 */
#include "platform/device/NotchScreenAdapter.h"

#include "engine/loop/Player.h"
#include "engine/object/Node.h"
#include "engine/object/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/device/DeviceDefine.h"
#include "ui/shell/UIMgr.h"

namespace game {
namespace {

// The UI's reference height, from the scaler on the root canvas.
float ReferenceHeight(const engine::Scene& scene) {
    if (engine::Node* canvas = scene.Find(UIMgr::UICanvasRoot))
        if (auto* scaler = canvas->GetComponent<engine::CanvasScaler>()) return scaler->referenceResolution.y;
    return 1920;  // the portrait reference resolution's height
}

}  // namespace

void NotchScreenAdapter::Awake() {
    _isNeedAdapter = DeviceDefine::IsNotchScreen();
    engine::Player* player = GetPlayer();
    const int screenHeight = player ? player->ScreenHeight() : 0;
    // Scales the notch's share of the screen to UI units: 96 of 2400 with a reference height of
    // 1920 gives 76.8.
    if (_isNeedAdapter && screenHeight > 0)
        _notchSize = static_cast<float>(DeviceDefine::GetNotchHeight()) / static_cast<float>(screenHeight) *
                     ReferenceHeight(player->GetScene());
    _rectTransform = GetNode()->GetComponent<engine::RectTransform>();
    if (_rectTransform) _oriOffsetMax = _rectTransform->offsetMax();
    _notchOffsetMax = {_oriOffsetMax.x, _oriOffsetMax.y - _notchSize};
}

void NotchScreenAdapter::Start() {
    if (!customStart) UpdateLayout();
}

void NotchScreenAdapter::UpdateLayout() {
    // Sets a stored value, so a repeated call does not lower the area again.
    if (_isNeedAdapter && _rectTransform) _rectTransform->SetOffsetMax(_notchOffsetMax);
}

}  // namespace game
