#pragma once
// The base page of the two play screens (main levels, journey): the page defaults both share and the
// state their subclasses give a meaning. T is the mode's play data manager.
#include <memory>

#include "engine/assets/Template.h"
#include "engine/base/DateTime.h"
#include "ui/shell/GamePage.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class BannerAdapter;
class PuppyController;
class NotchScreenAdapter;

template <class T>
class PlayPage : public GamePage {
public:
    // Minutes away after which a return from the background is reported.
    static constexpr int BackGroundTimeInterval = 5;
    static constexpr int FrameSize = 5;

    void Init() override {
        GamePage::Init();
        PlayDefaultSound = false;
        TopInfo = ::game::TopInfo(LeftState::Back, RightState::Shop);
    }

protected:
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
};

}  // namespace game
