#pragma once
// The touch surface of the main level's letter panel. A press on a tile starts a selection; the drag
// snaps to one of eight directions from the pressed tile's centre and the run of tiles under the snapped
// line follows the finger, with the drag line, the floating word, the tiles' pressed state and a rising
// connect sound; the release hands the word to the judge its page gave it at Init, and draws the judgement
// that judge returns: a found line, the extra-word pulse or a cancel. The panel also draws the marks of a resumed
// level, the Hint and Firework marks, the Shuffle's half-turn and the guide's highlight and demonstration drag.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/EventHandlers.h"
#include "play/main/SelectBoxResultType.h"

namespace engine {
class Canvas;
class GraphicRaycaster;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class BaseWordData;
class LetterView;
class LinkLineView;
class PlayDataMgr;
class SelectInfo;
class SelectResult;
class WordData;
class WordLinkView;

class PanelView : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IDragHandler {
    ENGINE_COMPONENT(PanelView)
public:
    // The page's tiles in row-major order, and by cell id (row x 100 + column).
    using LetterViewList = std::vector<LetterView*>;
    using LetterViewMap = std::unordered_map<int, LetterView*>;

    engine::Image* panelImage = nullptr;
    engine::Canvas* letterParentCanvas = nullptr;
    LinkLineView* linkLineView = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    WordLinkView* wordLinkView = nullptr;
    engine::RectTransform* animTransform = nullptr;
    engine::AnimationCurve shuffleEase;
    engine::GraphicRaycaster* letterParentGr = nullptr;
    // The faint grid of cell seats under the lines, tiled one seat a cell.
    engine::Image* cellsImage = nullptr;
    bool _isPlaying = false;

    // Judges a finished drag (an empty one when a pending line is dropped) and answers how it was judged.
    using Judge = std::function<SelectResult(const SelectInfo&)>;

    void Init(LetterViewList* letterViews, LetterViewMap* letterViewsId, PlayDataMgr* playDataMgr, Judge judge,
              engine::RectTransform* detect = nullptr);
    void Prepare();
    void SetVisible(bool visible);
    void AddEvent();
    void RemoveEvent();
    void SetLineWidth(float size);
    // The seat grid under `columns` x `rows` tiles of side `size`, centred on `centre` (letter-parent space).
    void LayoutCells(float size, int columns, int rows, engine::Vec2 centre);
    void ForceUpdateWord(BaseWordData* word);
    void DealSelectFinish(const SelectResult& result);
    // The Hint (or Firework) mark on the word's first letter; its length in seconds.
    float DoFireworkWordAnim(BaseWordData* word, bool isFirework);
    bool DoShuffleAnim(bool isInverted, std::function<void()> completeCallback = nullptr);
    void SetGameBoardInvert(bool isInverted);
    void Clear();
    LetterView* GetCellView(int letterId) const;
    engine::Color GetHintColor(const BaseWordData* word) const;

    // --- the newbie guide ---
    void HighlightLineTrue(LetterView* begin, LetterView* end, int order, std::vector<int> ids);
    void HighlightLineFalse();
    engine::TweenPtr GetDragLineAnim(LetterView* startCell, LetterView* endCell, float duration, int colorIndex);
    // Takes a stopped demonstration off the board: its drag line and the tiles it selected. Not for a
    // player's own drag, which ends through its judgement.
    void EndDragLineAnim();

    // --- pointer handlers (screen pixels) ---
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void DragEnd(engine::Vec3 screen);

    // A running selection goes through the rules as an empty one (judged None).
    void ClearLinkState();

    // --- queries ---
    void SetPlaying(bool playing) { _isPlaying = playing; }
    bool CanTouch() const { return _isPlaying && !IsShuffling(); }
    bool IsShuffling() const;
    bool IsInRect(engine::Vec3 screen) const;
    bool IsSelecting() const { return _downView != nullptr; }
    const std::vector<LetterView*>& ConnectableCells() const { return _connectableCellList; }
    const std::vector<float>& AngleList() const { return _angleList; }

    // --- the geometry, exposed for its own tests ---
    void UpdateAngleList(float cellWidth, float cellHeight);
    float AdjustAngle(float angle) const;
    // Snaps `end` to the nearest allowed direction from `start` (screen points) and answers the world point.
    engine::Vec3 AdjustPosition(engine::Vec3 start, engine::Vec3 end) const;
    void GetConnectableCellList(LetterView* startCell, engine::Vec3 end, std::vector<LetterView*>& list,
                                engine::Vec3& linePosition) const;
    LetterView* FindLetterView(engine::Vec3 position, bool checkTouch, bool isWorldPosition) const;

    void Update() override;
    void OnDestroy() override;

protected:
    // Hands the drag to the judge and draws what it answers. A mode whose judgement comes back another way
    // hands it on itself.
    virtual void Submit(const SelectInfo& info);
    // Draws a judgement: the label's hide, the found line or extra pulse or the cancel, and the run's end.
    void ShowJudgement(SelectBoxResultType type, const std::string& word, BaseWordData* answer,
                       const std::vector<LetterView*>& tiles);

private:
    void UpdateCellSelectState(const std::vector<LetterView*>* list);
    void UpdateLastConnectCellList();
    // The run's letters, in run order, into a kept buffer.
    const std::string& GetConnectWords(const std::vector<LetterView*>& list);
    void PlayCombSound(int last, int current);
    void PlayCombo(int count);
    void LetterSetFind(BaseWordData* word);
    void LetterExtra(const std::vector<LetterView*>& tiles);
    void ForceUpdateFind(BaseWordData* word);
    void ForceUpdateHint(BaseWordData* word);
    engine::Color CurrentColor02() const;
    void OnClearLinkState() { ClearLinkState(); }

    LetterViewList* _letterViews = nullptr;
    LetterViewMap* _letterViewsId = nullptr;
    PlayDataMgr* _playDataMgr = nullptr;
    Judge _judge;
    float _size = 0;
    std::optional<std::vector<int>> _highLightId;
    engine::SequencePtr _shuffleAnim;
    std::vector<LetterView*> _lastConnectCellList;
    std::vector<LetterView*> _connectableCellList;
    std::vector<LetterView*> _guideCellList;
    float _additionalTime = 0;
    engine::Vec3 _downScreenPosition{};
    LetterView* _downView = nullptr;
    std::vector<float> _angleList;
    std::string _wordBuffer;
    bool _subscribed = false;
};

}  // namespace game
