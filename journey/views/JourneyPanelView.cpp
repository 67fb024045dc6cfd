/*
 * Turns a finished drag on the letter panel into the journey flow's input and draws the flow's
 * verdict. Submit swaps tile views for their letter data and passes them to JourneyHandler::Judge;
 * DealSelectFinish goes the other way, from letter data back to tiles, and marks them.
 */
#include "journey/views/JourneyPanelView.h"

#include "core/Messager.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyHandler.h"
#include "journey/JourneyWordData.h"
#include "journey/SelectInfo.h"
#include "play/main/SelectInfo.h"
#include "play/model/LetterData.h"
#include "play/views/LetterView.h"

namespace game {

ENGINE_REGISTER_COMPONENT(JourneyPanelView);

namespace {
// The panel asset is the main panel's.
const bool kFields = (engine::TemplateFields::RegisterLike(JourneyPanelView::kClassName, PanelView::kClassName), true);
}  // namespace

void JourneyPanelView::Init(LetterViewList* letterViews, LetterViewMap* letterViewsId, JourneyDataMgr* playDataMgr) {
    PanelView::Init(letterViews, letterViewsId, playDataMgr, nullptr);
}

void JourneyPanelView::Submit(const SelectInfo& info) {
    Journey::SelectInfo journey;
    journey.word = info.word;
    journey.colorIndex = info.colorIndex;
    journey.connectList.reserve(info.connectList.size());
    for (LetterView* tile : info.connectList)
        if (tile && tile->LetterData()) journey.connectList.push_back(tile->LetterData());
    // The flow announces its judgement; the page draws it back here. With no page listening the panel
    // still ends the run.
    const bool heard = Messager::Count(MessageCmd::OnDealJourneySelectFinish) > 0;
    // The listeners are counted before judging, so one that comes or goes during the judgement
    // does not change who draws. Exactly one side should draw: the page if it was listening, else
    // the panel below.
    const Journey::SelectResult result = JourneyHandler::Judge(journey);
    if (!heard) DealSelectFinish(result);
}

void JourneyPanelView::DealSelectFinish(const Journey::SelectResult& result) {
    std::vector<LetterView*> tiles;
    tiles.reserve(result.letterViews.size());
    // Cells are matched to tiles by Id; one with no tile here is dropped, so `tiles` can be
    // shorter than the result's list.
    for (const LetterData* cell : result.letterViews)
        if (LetterView* tile = cell ? GetCellView(cell->Id) : nullptr) tiles.push_back(tile);
    ShowJudgement(result.SelectType, result.Word, result.WordData, tiles);
}

}  // namespace game
