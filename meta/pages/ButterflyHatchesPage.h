#pragma once
// The hatching of a butterfly over the scene page: one tap on the hatch button spends the chrysalises and
// draws a butterfly. A new one joins the collection, shows its label and, once the dialog closes, flies into
// the scene; one already owned is exchanged for tokens that fly to the scene's token counter.
#include <memory>
#include <string>
#include <vector>

#include "core/data/ButterFlySpectacle.h"
#include "engine/object/Component.h"
#include "engine/tween/Sequence.h"
#include "ui/shell/GamePage.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ButterflyHatchesUI;
class ButterflyIcon;

// The hatched butterfly's name and stars.
class ButterflyHatchesInfo : public engine::Component {
    ENGINE_COMPONENT(ButterflyHatchesInfo)
public:
    static constexpr const char* StarOn = "Local/Sprite/CommonButterfly/icon_star_1.png";
    static constexpr const char* StarOff = "Local/Sprite/CommonButterfly/icon_star_0.png";

    std::vector<engine::Image*> ImageStar;
    engine::Text* TextName = nullptr;

    void SetButterFlyInfo(int butterflyIndex);
};

class ButterflyHatchesPage : public GamePage {
    ENGINE_COMPONENT(ButterflyHatchesPage)
public:
    static constexpr float TimeDelayEnd0 = 1.65f;
    static constexpr float TimeDelayEnd1 = 1.85f;
    static constexpr float TimeDelayEnd2 = 3.0f;
    static constexpr float TimeDelayExchange = 2.0f;

    static constexpr const char* StateIdle = "ButterflyHatchDialog1";
    static constexpr const char* StateHatch = "ButterflyHatchDialog3";
    static constexpr const char* StateExchange = "ButterflyHatchDialog4";
    static constexpr const char* StateHide = "ButterflyHatchHide";

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void PlayInAnimation(Callback callback) override;
    void CloseUI() override;
    void OutAnimComplete() override;
    void SortingLayer(const std::string& layerName, int order) override;
    // The dialog waits for its hatch: the back key never closes it.
    bool OnBack() override { return false; }

    void OnClickHatch();

    ButterflyHatchesUI* UI() const { return _ui; }
    ButterflyHatchesInfo* Info() const { return _info; }
    bool IsClicked() const { return _isClick; }
    bool IsRepeat() const { return _isRepeat; }
    // The id drawn at this opening's tap; -1 before it or when the draw failed.
    int ButterflyIndex() const { return _butterflyIndex; }

private:
    void ShowNewLabel(bool show);
    static void SaveGame();

    ButterflyHatchesUI* _ui = nullptr;
    ButterflyIcon* _icon = nullptr;
    ButterflyHatchesInfo* _info = nullptr;
    bool _isClick = false;
    bool _isRepeat = false;
    bool _closing = false;
    ButterFlySpectacle _spectacle = ButterFlySpectacle::First;
    int _butterflyIndex = -1;
    engine::SequencePtr _sequence;
};

}  // namespace game
