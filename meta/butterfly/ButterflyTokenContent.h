#pragma once
// The token counter of the butterfly pages: counts up or down to the balance, restarts its sparkle on a
// gain, and marks where flying tokens land.
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class UIButton;

class ButterflyTokenContent : public engine::Component {
    ENGINE_COMPONENT(ButterflyTokenContent)
public:
    static constexpr float TimeUpdate = 0.8f;

    UIButton* UiButtonToken = nullptr;
    engine::Image* ImageIcon = nullptr;
    engine::Text* TextToken = nullptr;
    engine::Node* UIParticlesEffect = nullptr;
    int _lastCount = 0;
    bool _isFromCollection = false;

    void Init();
    void Prepare(bool isFromCollection);
    void AddEvent();
    void RemoveEvent();
    void UpdateButterflyToken();
    void OnClickTokenButton();
    void SortingLayer(const std::string& layerName, int order);

private:
    void ShowCount(int count);
    engine::TweenPtr _countTween;
    bool _subscribed = false;
    bool _wired = false;
};

}  // namespace game
