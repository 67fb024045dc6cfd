#pragma once
// The line layer over the letter panel: the drag line that follows the finger, one found line per found
// word, one hint dot per hinted word and the guide's wide white line at the bottom. Every bar is a pooled
// LineView; the panel view drives the layer.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/tween/Sequence.h"
#include "play/views/LineView.h"
#include "ui/shell/ItemCache.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class LetterView;
class PlayDataMgr;

class LinkLineView : public engine::Component {
    ENGINE_COMPONENT(LinkLineView)
public:
    static constexpr float HighScale = 1.17f;

    engine::CanvasGroup* canvasGroup = nullptr;

    void Init(PlayDataMgr* playDataMgr);
    void SetLineSize(float size) { _lineWidth = size; }
    float GetLineSize() const { return _lineWidth; }
    int GetLineColorIndex() const { return _currentUseColorIndex; }
    // A world point in the layer's own space.
    engine::Vec2 AdjustPosition(engine::Vec2 world) const;

    void BeginDown(LetterView* tile, int colorIndex);
    void UpdateMoveLine(engine::Vec3 world);
    void DragLinkComplete(LetterView* firstCell, LetterView* lastCell);
    void DragLinkCancel();
    void AddLink(LetterView* beginCell, LetterView* endCell, int colorIndex);
    void AddHint(const std::string& word, LetterView* tile, engine::Color color, bool isAnim);
    bool TryRemoveHint(const std::string& word);
    void RemoveLink(LineView* line);
    void UpdateLineColor(LineView* line, int colorIndex);
    void UpdateLineLayer();
    void Clear();
    void ClearAllLink();
    void HighLightTrue(LetterView* beginCell, LetterView* endCell, int order);
    void HighLightFalse();
    // Every found line shrinks to nothing over `duration`; `positions` gets their world midpoints.
    engine::SequencePtr DoLineShrinkAnim(float duration, std::vector<engine::Vec3>& positions);
    engine::TweenPtr DoFade(float endValue, float duration);
    // The segment template the pool clones.
    static std::shared_ptr<engine::Template> GenerateLinkLine();

    // --- what the layer shows ---
    LineView* CurrentMoveLine() const { return _currentMoveLine; }
    const std::vector<LineView*>& FoundLines() const { return _lineList; }
    LineView* HintLine(const std::string& word) const;
    size_t HintCount() const { return _hintLineDic.size(); }
    LineView* GuideLine() const { return _highMoveLine; }

private:
    LineView* FromPool();
    engine::Vec2 CentreOf(const LetterView* tile) const;
    void DrawGuideLine(LetterView* beginCell, LetterView* endCell);

    float _lineWidth = 0;
    std::vector<LineView*> _lineList;
    LineView* _currentMoveLine = nullptr;
    // In insertion order: the stacking walks it.
    std::vector<std::pair<std::string, LineView*>> _hintLineDic;
    std::unique_ptr<ItemCache<LineView>> _itemCache;
    int _currentUseColorIndex = 0;
    PlayDataMgr* _playDataMgr = nullptr;
    LineView* _highMoveLine = nullptr;
    bool _currentHigh = false;
    int _highOrder = 0;
};

}  // namespace game
