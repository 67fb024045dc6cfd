#pragma once
// The journey's letter panel: the main panel's drag, snapping, run, sounds and marks, with each finished
// drag handed to the journey flow, whose judgement comes back through the play page.
#include "journey/SelectResult.h"
#include "play/views/PanelView.h"

namespace game {

class JourneyDataMgr;

class JourneyPanelView : public PanelView {
    ENGINE_COMPONENT(JourneyPanelView)
public:
    void Init(LetterViewList* letterViews, LetterViewMap* letterViewsId, JourneyDataMgr* playDataMgr);
    // Draws the flow's judgement of the last drag (the page hands it on).
    void DealSelectFinish(const Journey::SelectResult& result);

protected:
    void Submit(const SelectInfo& info) override;
};

}  // namespace game
