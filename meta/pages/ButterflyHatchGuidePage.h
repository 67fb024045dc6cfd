#pragma once
// The one-time pointer of the level-complete screen the first time a hatch is possible: the butterfly
// entrance is lifted above the guide's overlay and the arrow points at it. A tap on the entrance keeps the
// screen's show held through the page the entrance opens next, and closes the guide.
#include <memory>

#include "engine/base/Math.h"
#include "ui/shell/GamePage.h"

namespace game {

class ButterflyHatchGuideUI;

class ButterflyHatchGuidePage : public GamePage {
    ENGINE_COMPONENT(ButterflyHatchGuidePage)
public:
    // How far above the entrance the arrow stands, pointing down at it.
    static constexpr float ArrowRise = 170;
    // From the entrance's centre to the nearest edge of the guide's puppy and bubble beside it.
    static constexpr float BesideEntrance = 140;
    // The least room the guide's puppy and bubble keep from the screen's edges.
    static constexpr float WindowMargin = 24;

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void InAnimComplete() override;
    void CloseUI() override;
    void AddEvent() override;
    void RemoveEvent() override;

    void OnClickButterflyEntrance();
    ButterflyHatchGuideUI* UI() const { return _ui; }

private:
    void PlaceWindowBeside(engine::Vec3 entrance);

    ButterflyHatchGuideUI* _ui = nullptr;
    bool _subscribed = false;
    bool _highlighted = false;
};

}  // namespace game
