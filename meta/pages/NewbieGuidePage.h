#pragma once
// The first level's guide: over a dim backdrop a puppy names the word to find, that word's tiles are lifted
// above the backdrop (only they take touches, so the finger drags on the board through the guide), a line
// joins its first and last tile and a hand shows the drag in a loop. A found word closes the guide; the
// level screen opens it again for the next word. The fourth opening (three words found) is the last step: a
// closing line with a got-it button, no tiles lifted.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Object.h"
#include "engine/tween/Sequence.h"
#include "ui/shell/GamePage.h"

namespace game {

class LetterView;
class MainPlayDataMgr;
class MainPlayPage;
class NewbieGuideUI;
class SelectResult;

class NewbieGuidePage : public GamePage {
    ENGINE_COMPONENT(NewbieGuidePage)
public:
    // Seconds of one stroke of the hand.
    static constexpr float AnimTime = 1.5f;
    // The puppy panel's offset from the guided word's middle: above it when the word lies in the lower half.
    static constexpr float PanelAbove = 600;
    static constexpr float PanelBelow = -300;
    // The least room between the panel and the word (or the got-it button).
    static constexpr float PanelGap = 24;

    static bool IsLastGuide(int index) { return index > 2; }

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void SortingLayer(const std::string& layerName, int order) override;
    void SetVisible(bool isVisible) override;
    bool OnBack() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void PlayInAnimation(Callback callback) override;
    void PlayOutAnimation(Callback callback) override;
    void InAnimComplete() override;
    void OnUpdate() override;
    void CloseUI() override;
    void Clear() override;
    void OnDestroy() override;

    void StartHand();
    void EndHand();
    void CheckAndEndHand();
    void OnClickGotIt();

    // --- what the guide shows (tests) ---
    int Step() const { return _step; }
    bool NeedClose() const { return _needClose; }
    bool HandRunning() const { return _handSequence != nullptr; }
    const std::vector<engine::Handle<LetterView>>& LiftedTiles() const { return _lifted; }
    NewbieGuideUI* UI() const { return _ui; }

private:
    void ShowTexts(const MainPlayDataMgr* data);
    void LiftWord(MainPlayPage& page, const MainPlayDataMgr& data);
    void PlacePuppyPanel(int rowCount);
    void PlaceLastPanel();
    // The part of the panel drawn (puppy and bubble): how far below the panel's top it starts and ends.
    struct Band {
        float upper, lower;
    };
    Band DrawnBand() const;
    // The lowest and highest y of the board's tiles in the content's space.
    std::optional<std::pair<float, float>> BoardSpan() const;
    // The panel's top moved, if need be, so that what it draws clears every tile; below the board it stays
    // above `floor` (the screen's bottom unless given).
    float ClearOfBoard(float top, bool above, std::optional<float> floor = std::nullopt) const;
    // Puts the board back as it was: no line, every tile down, touches anywhere.
    void DropWord();
    void OnDealSelectFinish(const SelectResult& result);
    void OnBeginSelect() { CheckAndEndHand(); }

    NewbieGuideUI* _ui = nullptr;
    engine::SequencePtr _handSequence;
    engine::SequencePtr _animSequence;
    int _order = 0;
    bool _needClose = false;
    bool _subscribed = false;
    int _step = 0;
    engine::Handle<LetterView> _startLetter;
    engine::Handle<LetterView> _endLetter;
    std::vector<engine::Handle<LetterView>> _lifted;
    // The floating word over the board, lifted with the tiles so the dim layer does not cover it.
    engine::Handle<engine::Node> _liftedLabel;
    engine::Handle<MainPlayPage> _playPage;
    float _panelStartX = 0;
};

}  // namespace game
