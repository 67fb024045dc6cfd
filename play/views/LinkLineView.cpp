/*
 * Lends pooled segments to the drag line, the found lines and the hint dots, and takes them back
 * when they go. BeginDown takes a segment, UpdateMoveLine stretches it, and then DragLinkComplete
 * turns that same segment into a found line or DragLinkCancel returns it. Tile centres are
 * converted from world space to the layer's space before they reach a segment. The guide's line is
 * made once outside the pool and is hidden rather than returned. Init has to come first, since
 * without the pool no segment can be handed out.
 */
#include "play/views/LinkLineView.h"

#include <algorithm>

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "play/model/PlayDataMgr.h"
#include "play/views/LetterView.h"
#include "ui/shell/GameViewFactory.h"
#include "ui/widgets/NodeExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LinkLineView);

namespace {
constexpr int kPoolCapacity = 8;
const engine::Color kWhite{1, 1, 1, 1};

const bool kFields = [] {
    engine::TemplateFields::Register<LinkLineView>(
        [](LinkLineView& l, engine::TemplateFieldVisitor& v) { v.Ref("canvasGroup", l.canvasGroup); });
    return true;
}();
}  // namespace

// The pool parents its segments to this node, which is why their points are in the layer's local
// space.
void LinkLineView::Init(PlayDataMgr* playDataMgr) {
    _playDataMgr = playDataMgr;
    _itemCache = std::make_unique<ItemCache<LineView>>(GenerateLinkLine(), GetNode(), kPoolCapacity);
}

std::shared_ptr<engine::Template> LinkLineView::GenerateLinkLine() {
    return GameViewFactory::CreateLineView();
}

engine::Vec2 LinkLineView::AdjustPosition(engine::Vec2 world) const {
    return GetNode()->InverseTransformPoint(world);
}

// Going through world space makes the line meet the tile even though tile and layer have different
// parents.
engine::Vec2 LinkLineView::CentreOf(const LetterView* tile) const {
    return AdjustPosition(tile->GetNode()->Position().xy());
}

LineView* LinkLineView::FromPool() {
    LineView* line = _itemCache ? _itemCache->Pop() : nullptr;
    if (!line) return nullptr;
    engine::Node* node = line->GetNode();
    // A returned segment keeps the state of its last use, such as a scale left by a stopped pulse,
    // so scale, position, flags and width are reset here. The colour pair is not: the caller sets
    // it afterwards.
    node->SetLocalScale({1, 1, 1});
    node->SetLocalPosition({0, 0, 0});
    line->SetComplete(false, false);
    line->IsBold(false);
    line->SetLineWidth(_lineWidth);
    line->UpdateColor();
    // A segment parked while the guide lifted the layer must not stay above the guide's backdrop.
    NodeExtension::Highlight(node, _currentHigh, _highOrder, true);
    return line;
}

// The first shade is for a line being dragged, the second for a complete one. SetColor paints at
// once by the segment's present state.
void LinkLineView::UpdateLineColor(LineView* line, int colorIndex) {
    if (!line || !_playDataMgr) return;
    const ColorData& colors = _playDataMgr->ColorData;
    line->SetColor(colors.GetColor(colorIndex, ColorIndex::Color01), colors.GetColor(colorIndex, ColorIndex::Color02));
}

void LinkLineView::BeginDown(LetterView* tile, int colorIndex) {
    // A drag still open gives its segment back first; otherwise overwriting the pointer below
    // would lose it.
    DragLinkCancel();
    if (!tile) return;
    LineView* line = FromPool();
    if (!line) return;
    line->SetComplete(false, false);
    UpdateLineColor(line, colorIndex);
    _currentUseColorIndex = colorIndex;
    line->IsBold(true);
    const engine::Vec2 centre = CentreOf(tile);
    line->SetStartPos(centre);
    // Start and end are the same point, so the line begins as a dot on the tile until the finger
    // moves.
    line->SetEndPos(centre);
    line->GetNode()->SetAsLastSibling();
    _currentMoveLine = line;
}

void LinkLineView::UpdateMoveLine(engine::Vec3 world) {
    if (_currentMoveLine) _currentMoveLine->SetEndPos(AdjustPosition(world.xy()));
}

// The drag segment itself becomes the found line and keeps its colour pair. If no drag is open, a
// segment is taken from the pool instead.
void LinkLineView::DragLinkComplete(LetterView* firstCell, LetterView* lastCell) {
    if (!firstCell || !lastCell) return;
    LineView* line = _currentMoveLine ? _currentMoveLine : FromPool();
    if (!line) return;
    // A found line drops out of the guide's lift, even if the segment was taken while the guide
    // was on.
    NodeExtension::Highlight(line->GetNode(), false, 0, false);
    line->SetStartPos(CentreOf(firstCell));
    line->SetComplete(true, false);
    line->IsBold(false);
    // Redraws with both points, so the loose end under the finger snaps to the last tile's centre.
    line->SetEndPos(CentreOf(lastCell));
    _lineList.push_back(line);
    line->DoLineWidthAnim(firstCell->LineSize());
    // Cleared before the restack so the found line is not raised above the hint dots, and so the
    // next BeginDown does not return it to the pool as an open drag.
    _currentMoveLine = nullptr;
    UpdateLineLayer();
}

void LinkLineView::DragLinkCancel() {
    if (!_currentMoveLine) return;
    _currentMoveLine->IsBold(false);
    RemoveLink(_currentMoveLine);
    _currentMoveLine = nullptr;
    UpdateLineLayer();
}

void LinkLineView::AddLink(LetterView* beginCell, LetterView* endCell, int colorIndex) {
    if (!beginCell || !endCell) return;
    LineView* line = FromPool();
    if (!line) return;
    // Marked complete before the colours are set, so UpdateLineColor paints the second shade
    // directly. Unlike the end of a drag, no pulse plays.
    line->SetComplete(true, false);
    UpdateLineColor(line, colorIndex);
    line->SetStartPos(CentreOf(beginCell));
    line->SetEndPos(CentreOf(endCell));
    _lineList.push_back(line);
}

void LinkLineView::AddHint(const std::string& word, LetterView* tile, engine::Color color, bool isAnim) {
    if (!tile) return;
    // One dot per word: a second one replaces the first rather than leave it behind.
    TryRemoveHint(word);
    LineView* line = FromPool();
    if (!line) return;
    line->SetComplete(false, false);
    // The same colour in both places keeps the dot's look independent of the complete flag.
    line->SetColor(color, color);
    line->IsBold(true);
    const engine::Vec2 centre = CentreOf(tile);
    line->SetStartPos(centre);
    line->SetEndPos(centre);
    engine::Node* node = line->GetNode();
    node->SetAsLastSibling();
    _hintLineDic.emplace_back(word, line);
    if (isAnim) {
        auto pulse = engine::Tweens::MakeSequence();
        pulse->Append(engine::Tweens::Scale(node, 1.2f, 0.25f));
        pulse->Append(engine::Tweens::Scale(node, 1.0f, 0.2f));
        // The pulse is not stored anywhere; targeting the node lets RemoveLink end it if the hint
        // goes early.
        pulse->SetTarget(node);
    }
}

LineView* LinkLineView::HintLine(const std::string& word) const {
    for (const auto& [w, line] : _hintLineDic)
        if (w == word) return line;
    return nullptr;
}

bool LinkLineView::TryRemoveHint(const std::string& word) {
    auto it = std::find_if(_hintLineDic.begin(), _hintLineDic.end(), [&](const auto& e) { return e.first == word; });
    if (it == _hintLineDic.end()) return false;
    // The pointer is copied out first because the erase invalidates the iterator.
    LineView* line = it->second;
    _hintLineDic.erase(it);
    RemoveLink(line);
    return true;
}

// Leaves the layer's lists and the drag pointer alone, so the caller has to drop its own reference
// to the segment.
void LinkLineView::RemoveLink(LineView* line) {
    if (!line) return;
    line->KillAnims();
    // KillAnims ends the tweens the segment holds; this ends those aimed at its node, such as the
    // hint pulse. A tween left running would go on changing the segment after its next use began.
    engine::Tweens::KillTarget(line->GetNode());
    if (_itemCache)
        _itemCache->Push(line);
    else
        line->GetNode()->SetActive(false);
}

// Raising the hint dots in insertion order and then the drag line leaves the found lines below,
// the newest hint above older ones and the drag line on top.
void LinkLineView::UpdateLineLayer() {
    for (const auto& [word, line] : _hintLineDic) line->GetNode()->SetAsLastSibling();
    if (_currentMoveLine) _currentMoveLine->GetNode()->SetAsLastSibling();
}

void LinkLineView::Clear() {
    // Undoes an earlier DoFade, which would otherwise leave new lines faded.
    if (canvasGroup) canvasGroup->alpha = 1;
    ClearAllLink();
}

void LinkLineView::ClearAllLink() {
    for (LineView* line : _lineList) RemoveLink(line);
    // Comes before the hint dots are returned, because cancelling an open drag restacks the dots
    // still listed. The guide's line is not touched here.
    DragLinkCancel();
    for (const auto& [word, line] : _hintLineDic) RemoveLink(line);
    _lineList.clear();
    _hintLineDic.clear();
}

void LinkLineView::DrawGuideLine(LetterView* beginCell, LetterView* endCell) {
    if (!_highMoveLine) {
        _highMoveLine = GameViewFactory::CreateLineViewHighLight(GetNode());
        if (!_highMoveLine) return;
        _highMoveLine->SetLineWidth(_lineWidth);
    }
    _highMoveLine->GetNode()->SetActive(true);
    _highMoveLine->SetComplete(true, false);
    _highMoveLine->SetColor(kWhite, kWhite);
    _highMoveLine->SetStartPos(CentreOf(beginCell));
    _highMoveLine->SetEndPos(CentreOf(endCell));
    _highMoveLine->GetNode()->SetAsFirstSibling();
    // The last call sets the final width and redraws: a line size of 90 gives 105.3, a little
    // wider than a found line.
    _highMoveLine->SetLineWidthAndUpdate(beginCell->LineSize() * HighScale);
}

void LinkLineView::HighLightTrue(LetterView* beginCell, LetterView* endCell, int order) {
    if (beginCell && endCell) DrawGuideLine(beginCell, endCell);
    // Set even when no tiles are given, so segments taken from the pool from now on are lifted to
    // the same order.
    _currentHigh = true;
    _highOrder = order;
    // The guide's line shows above the guide's backdrop, under the lifted tiles.
    if (_highMoveLine) NodeExtension::Highlight(_highMoveLine->GetNode(), true, order, false);
}

void LinkLineView::HighLightFalse() {
    // Cleared ahead of the early return, so new segments stop being lifted even if no guide line
    // was ever made.
    _currentHigh = false;
    if (!_highMoveLine) return;
    NodeExtension::Highlight(_highMoveLine->GetNode(), false, 0, false);
    _highMoveLine->GetNode()->SetActive(false);
}

engine::SequencePtr LinkLineView::DoLineShrinkAnim(float duration, std::vector<engine::Vec3>& positions) {
    positions.clear();
    auto sequence = engine::Tweens::MakeSequence();
    for (LineView* line : _lineList) {
        const engine::Vec2 mid = GetNode()->TransformPoint(line->GetCenterPos());
        positions.push_back({mid.x, mid.y, 0});
        // Inserting at 0 makes all lines shrink together. The positions follow the order of the
        // found lines, and the midpoints hold throughout because shrinking moves no end point. The
        // lines stay listed until ClearAllLink returns them.
        sequence->Insert(0, line->DoWidthScale(0, duration));
    }
    return sequence;
}

engine::TweenPtr LinkLineView::DoFade(float endValue, float duration) {
    // Without a canvas group there is no tween, so the caller has to expect null.
    if (!canvasGroup) return nullptr;
    return engine::UiTweens::Fade(canvasGroup, endValue, duration);
}

}  // namespace game
