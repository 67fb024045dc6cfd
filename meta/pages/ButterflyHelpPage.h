#pragma once
// The butterflies' basic rules in three steps. The guide queues it once at a level start; the scene's help
// button opens it at will. Opened by the guide, its closing lets the play screen show its chrysalis boxes.
#include "ui/shell/GamePage.h"

namespace game {

class ButterflyHelpUI;

class ButterflyHelpPage : public GamePage {
    ENGINE_COMPONENT(ButterflyHelpPage)
public:
    static constexpr const char* AniName = "ButterflyHelpShow";
    static constexpr float BlurTime = 0.25f;

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void Clear() override;

    bool IsFromGuide() const { return _isFromGuide; }
    ButterflyHelpUI* UI() const { return _ui; }

private:
    ButterflyHelpUI* _ui = nullptr;
    bool _isFromGuide = false;
};

}  // namespace game
