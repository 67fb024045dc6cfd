/*
 * Scales and places the background picture and works out the two local y positions its pan runs
 * between. Init measures the canvas and sets the scale before it calls InitPos, which reads both.
 * MoveToBottom and GetMoveDistance use the positions stored there, so they need Init first.
 */
#include "meta/home/BackgroundController.h"

#include <cmath>

#include "engine/assets/TemplateFields.h"
#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "ui/shell/UIMgr.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BackgroundController);

namespace {
const bool kFields = (engine::TemplateFields::Register<BackgroundController>(&BackgroundController::Fields), true);
constexpr engine::Vec2 kReference{1080, 1920};
}  // namespace

void BackgroundController::Fields(BackgroundController& c, engine::TemplateFieldVisitor& v) {
    v.Ref("puppyPlacement", c.puppyPlacement);
    v.Field("topOffset", c.topOffset);
    v.Field("bottomOffset", c.bottomOffset);
}

void BackgroundController::Init() {
    _isInitialized = true;
    UIMgr* ui = UIMgr::Inst;
    // The root canvas takes the screen's size at layout; a page made before the first frame asks for it now.
    if (engine::Player* player = GetPlayer()) engine::UISystem::Of(*player).RunLayout();
    // Without a page manager or its root, the 1080 by 1920 reference stands in for the canvas.
    _canvasSize = ui && ui->Root ? engine::Vec2{ui->Root->rect().width, ui->Root->rect().height} : kReference;
    GetNode()->SetLocalScale(ui ? ui->BackgroundScale() : engine::Vec3{1, 1, 1});
    InitPos();
}

void BackgroundController::InitPos() {
    auto* rect = GetNode()->GetComponent<engine::RectTransform>();
    const float s = GetNode()->LocalScale().x;
    const float h = rect ? rect->rect().height : _canvasSize.y;
    // Half of the height by which the scaled picture exceeds the canvas. With s 1, h 2400 and a
    // canvas of 1920, b is 240, and zero offsets give a top y of -240 and a bottom y of 240.
    const float b = (s * h - _canvasSize.y) * 0.5f;
    _topPosY = s * topOffset - b;
    _botPosY = b - s * bottomOffset;
    GetNode()->SetLocalPosition({0, _topPosY, 0});
}

engine::TweenPtr BackgroundController::MoveToBottom(float duration) {
    return engine::Tweens::LocalMoveY(GetNode(), _botPosY, duration);
}

float BackgroundController::GetMoveDistance() const {
    return std::abs(_topPosY - _botPosY);
}

}  // namespace game
