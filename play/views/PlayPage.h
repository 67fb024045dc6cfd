#pragma once
// The base page of the two play screens (main levels, journey): the page defaults both share and the
// state their subclasses give a meaning. T is the mode's play data manager.
#include <memory>

#include "engine/anim/SkeletonView.h"
#include "engine/assets/Template.h"
#include "engine/base/DateTime.h"
#include "engine/loop/Player.h"
#include "engine/object/Node.h"
#include "engine/ui/RectTransform.h"
#include "ui/shell/GamePage.h"
#include "ui/widgets/ChatBarItem.h"
#include "ui/widgets/PuppyController.h"
#include "ui/widgets/UIButton.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class BannerAdapter;
class NotchScreenAdapter;

template <class T>
class PlayPage : public GamePage {
public:
    // Minutes away after which a return from the background is reported.
    static constexpr int BackGroundTimeInterval = 5;
    static constexpr int FrameSize = 5;
    // Seconds without a touch after which the puppy nudges the player.
    static constexpr float LongWaitTime = 30;

    void Init() override {
        GamePage::Init();
        PlayDefaultSound = false;
        TopInfo = ::game::TopInfo(LeftState::Back, RightState::Shop);
    }

protected:
    // The puppy beside the answers: its picture under `puppyGo` ("PuppyAnim"), its bubble on `chatBarGo`,
    // a tap on it handled by the page.
    void InitPuppy(engine::Node* puppyGo, engine::Node* chatBarGo) {
        if (!puppyGo) return;
        _puppyController = puppyGo->GetOrAddComponent<PuppyController>();
        if (engine::Node* body = puppyGo->FindChild("PuppyAnim")) {
            _puppyController->puppy = body->GetComponent<engine::SkeletonView>();
            _puppyController->button = body->GetComponent<UIButton>();
        }
        if (chatBarGo) _puppyController->chatBarItem = chatBarGo->GetOrAddComponent<ChatBarItem>();
        _puppyController->Init([this] { OnClickPuppy(); });
    }
    virtual void OnClickPuppy() = 0;
    // Counts the seconds without a touch (a finger held on the board is touching it too: no nudge in the
    // middle of a drag) and nudges after LongWaitTime.
    void UpdateLongWait() {
        engine::Player* player = GetPlayer();
        if (player && (player->Input().AnyPressedThisFrame() || player->Input().AnyHeld())) _longWait = 0;
        _longWait += player ? player->GetTime().deltaTime : 0;
        if (_longWait >= LongWaitTime) {
            ShowLongWaitPuppy();
            _longWait = 0;
        }
    }
    virtual void ShowLongWaitPuppy() = 0;
    // Keeps the puppy's bubble (`bubble`, a node of the fitted area `fit`) from rising past the area's top.
    static void KeepBubbleInside(engine::RectTransform* fit, engine::RectTransform* bubble) {
        if (!fit || !bubble) return;
        engine::Node* area = fit->GetNode();
        engine::Node* node = bubble->GetNode();
        const float top = fit->rect().yMax() - bubble->rect().height;
        const engine::Vec2 inFit = area->InverseTransformPoint(node->Position().xy());
        if (inFit.y <= top) return;
        engine::Node* parent = node->Parent();
        const engine::Vec2 target = area->TransformPoint({inFit.x, top});
        const engine::Vec2 local = parent ? parent->InverseTransformPoint(target) : target;
        const engine::Vec3 p = node->LocalPosition();
        node->SetLocalPosition({p.x, local.y, p.z});
    }

    T* _playDataMgr = nullptr;
    BannerAdapter* _bannerAdapter = nullptr;
    NotchScreenAdapter* _notchScreenAdapter = nullptr;
    bool _needGameEnd = false;
    // Seconds still to wait for running find animations before the level may end.
    float _waitTime = 0;
    bool _fromHome = false;
    engine::DateTime _lastBackGroundTime{};
    std::shared_ptr<engine::Template> _boxAsset;
    std::shared_ptr<engine::Template> _letterAsset;
    // Measures letter widths and the line height for the answer layout.
    engine::Text* _tmpText = nullptr;
    engine::RectTransform* _answerArea = nullptr;
    PuppyController* _puppyController = nullptr;
    float _longWait = 0;
};

}  // namespace game
