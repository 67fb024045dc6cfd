#pragma once
// Places the tall background picture: scaled to cover the screen and set at the top of its opening pan.
// Its template gives the picture's top and bottom offsets and the rectangle the puppy stands in.
#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class TemplateFieldVisitor;
}  // namespace engine

namespace game {

class BackgroundController : public engine::Component {
    ENGINE_COMPONENT(BackgroundController)
public:
    engine::RectTransform* puppyPlacement = nullptr;
    float topOffset = 0;
    float bottomOffset = 0;

    void Init();
    void InitPos();
    engine::RectTransform* PuppyPlacement() const { return puppyPlacement; }
    // The picture's local y at the start and at the end of the opening pan.
    float TopPosY() const { return _topPosY; }
    float BotPosY() const { return _botPosY; }
    bool IsInitialized() const { return _isInitialized; }
    engine::TweenPtr MoveToBottom(float duration);
    float GetMoveDistance() const;

    static void Fields(BackgroundController& c, engine::TemplateFieldVisitor& v);

private:
    bool _isInitialized = false;
    engine::Vec2 _canvasSize{};
    float _topPosY = 0;
    float _botPosY = 0;
};

}  // namespace game
