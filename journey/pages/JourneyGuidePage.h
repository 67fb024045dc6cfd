#pragma once
// The one-time pointer to the bottom bar's journey tab: the screen dims, the tab is lifted above the dimming
// (still tappable) with a hand above it. A tap on the tab switches to the journey map and closes the guide;
// a tap anywhere else just closes it. Closing tells the home page which of the two it was.
#include <memory>
#include <string>

#include "engine/object/Object.h"
#include "ui/shell/GamePage.h"

namespace engine {
class Node;
}

namespace game {

class JourneyGuideUI;

class JourneyGuidePage : public GamePage {
    ENGINE_COMPONENT(JourneyGuidePage)
public:
    // The bottom bar registers its journey tab under this name.
    static constexpr const char* JourneyTabTransform = "JourneyTabTransform";
    // The hand stands this far above the tab's centre.
    static constexpr float HandAboveTab = 50;

    void Init() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void Clear() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void PlayInAnimation(Callback callback) override;
    void PlayOutAnimation(Callback callback) override;
    void SetVisible(bool isVisible) override;
    void SortingLayer(const std::string& layerName, int order) override;
    void CloseUI() override;
    void OnUpdate() override;

    void OnClickJourneyTab();

    // --- what the guide shows (tests) ---
    engine::Node* LiftedTab() const { return _tab.GetLive(); }
    int JourneyTabOrder() const { return _journeyTabOrder; }
    JourneyGuideUI* UI() const { return _ui; }

private:
    // The tab to point at: registered and shown, else none.
    engine::Node* FindTab() const;
    void LowerTab();

    JourneyGuideUI* _ui = nullptr;
    int _journeyTabOrder = 0;
    bool _isClickJourneyTab = false;
    // No tab to point at: the guide closes on its first frame rather than lifting nothing.
    bool _closeForMissingTab = false;
    engine::Handle<engine::Node> _tab;
};

}  // namespace game
