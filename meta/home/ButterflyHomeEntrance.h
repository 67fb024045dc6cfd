#pragma once
// The butterfly entrance of the home areas: a lock with the next opening date on closed days, the time left
// while the activity is open; a tap opens the butterfly scene.
#include "meta/home/BaseHomeEntrance.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

class UIButton;

class ButterflyHomeEntrance : public BaseHomeEntrance {
    ENGINE_COMPONENT(ButterflyHomeEntrance)
public:
    UIButton* iconUIButton = nullptr;
    engine::Node* lockGo = nullptr;
    engine::Node* countdownGo = nullptr;
    engine::Text* date = nullptr;
    engine::Text* time = nullptr;
    bool _isOpen = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Enter(bool isAni) override;
    void UpdateTimeText();
    void OnClickIconUIButton();

private:
    void ShowState();
    bool _listening = false;
};

}  // namespace game
