#pragma once
// The floating label above the panel: the word being dragged, on a background in the drag's colour, and
// the pop (found) or shake (anything else) with which it goes when the drag is judged.
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Sequence.h"
#include "play/main/SelectBoxResultType.h"

namespace engine {
class CanvasGroup;
class ClipAnimation;
class Image;
class Text;
}  // namespace engine

namespace game {

class PlayDataMgr;

class WordLinkView : public engine::Component {
    ENGINE_COMPONENT(WordLinkView)
public:
    engine::Image* bgImage = nullptr;
    engine::Text* wordText = nullptr;
    engine::ClipAnimation* wordLinkAnim = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    void Prepare(PlayDataMgr* playDataMgr);
    void UpdateDisplayText(const std::string& word, engine::Color color);
    void ClearAllSelect(SelectBoxResultType result);
    void KillAnim();
    // Waits one second, then hides the label (not used by the play pages).
    void DelayHide();

    const std::string& Text() const;
    float Alpha() const;

    // Places the label in the band from `low` to `high` (y in its parent's space) at a size whose pop, as the
    // label goes, stays inside the band: on a big level the band between the board and the answers is short.
    void FitBand(float low, float high);
    // The band (in its parent's space) in which the label rests at its own size with room for its pop.
    float FullSizeBand() const;
    engine::Vec2 PopScale() const { return _popScale; }
    float RestScale() const { return _restScale; }

    void OnDestroy() override { KillAnim(); }

private:
    // The box is as wide as its word, with room for its round ends.
    void FitWidth();

    engine::SequencePtr _animSequence;
    float _restScale = 1;
    engine::Vec2 _popScale{1.5f, 1.5f};
};

}  // namespace game
