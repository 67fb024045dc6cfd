/*
 * Turns presses and drags over letter tiles into words to be judged, then draws the verdict. A
 * press fixes the start tile; each drag step snaps the finger to a direction, converts it to a
 * world point and walks tile by tile from the start, and the resulting run feeds the line, the
 * label, the tile states and the sound. Release passes the run to Submit, and ShowJudgement clears
 * the selection state. A non-null _downView is the mark of a held drag. Init supplies the tiles,
 * data manager and judge, and SetLineWidth must run before drags can snap.
 */
#include "play/views/PanelView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameMgr.h"
#include "core/Messager.h"
#include "core/sound/SoundMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "play/effects/LineViewAnimPfx.h"
#include "play/main/SelectInfo.h"
#include "play/main/SelectResult.h"
#include "play/main/WordData.h"
#include "play/model/LetterData.h"
#include "play/model/PlayDataMgr.h"
#include "play/model/PlayDefine.h"
#include "play/views/LetterView.h"
#include "play/views/LinkLineView.h"
#include "play/views/WordLinkView.h"
#include "ui/effects/PfxMgr.h"
#include "ui/framework/UILayer.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/CameraExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PanelView);

namespace {
// The bool exists only so that its initialiser runs at static initialisation and registers the
// fields; its value is not read.
const bool kFields = [] {
    engine::TemplateFields::Register<PanelView>([](PanelView& p, engine::TemplateFieldVisitor& v) {
        v.Ref("panelImage", p.panelImage);
        v.Ref("letterParentCanvas", p.letterParentCanvas);
        v.Ref("linkLineView", p.linkLineView);
        v.Ref("rectTransform", p.rectTransform);
        v.Ref("wordLinkView", p.wordLinkView);
        v.Ref("animTransform", p.animTransform);
        // The visitor serves reading and writing alike. A curve without keys goes in as null, and
        // on reading a null leaves shuffleEase as it was.
        engine::Json curve = p.shuffleEase.HasKeys() ? p.shuffleEase.ToJson() : engine::Json();
        v.JsonField("shuffleEase", curve);
        if (v.Reading() && !curve.is_null()) p.shuffleEase.FromJson(curve);
        v.Ref("letterParentGr", p.letterParentGr);
        v.Ref("cellsImage", p.cellsImage);
    });
    return true;
}();

// Shared by the found-word and extra-word line effects, so both run for the same time.
constexpr float kLineViewAnimDuration = 0.5f;

// The UI manager's camera comes first and the engine's main camera is the fallback. Hit tests,
// snapping and the pressed tile's screen centre all go through here, so their conversions agree.
const engine::Camera* MainCamera() {
    if (UIMgr::Inst && UIMgr::Inst->MainCamera()) return UIMgr::Inst->MainCamera();
    return engine::Camera::Main();
}

// Encodes one UTF-16 unit as one to three bytes of UTF-8. For example 0xE9 takes the two-byte
// branch: 0xC0 | 3 gives 0xC3 and 0x80 | 0x29 gives 0xA9. Units are handled one at a time, so
// surrogate pairs are not joined.
void AppendUtf8(std::string& out, char16_t c) {
    const auto u = static_cast<uint32_t>(c);
    if (u < 0x80) {
        out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else if (u >= 0xD800 && u < 0xE000) {
        out.append("\xEF\xBF\xBD");  // a lone surrogate half is no letter
    } else {
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

void Vibrate(AmplitudeType amplitude) {
    if (GameMgr::Inst && GameMgr::Inst->VibrateMgr) GameMgr::Inst->VibrateMgr->PlayVibrate(amplitude);
}

// Null when there is no game manager, so callers test the result and skip the effect.
PfxMgr* Effects() {
    return GameMgr::Inst ? GameMgr::Inst->PfxMgr : nullptr;
}
}  // namespace

// The list, the map and the data manager are kept as plain pointers, not copied: they must outlive
// the panel's use of them, and tiles the page adds or removes later are seen at the next scan.
void PanelView::Init(LetterViewList* letterViews, LetterViewMap* letterViewsId, PlayDataMgr* playDataMgr, Judge judge,
                     engine::RectTransform* /*detect*/) {
    _judge = std::move(judge);
    _letterViews = letterViews;
    _letterViewsId = letterViewsId;
    _playDataMgr = playDataMgr;
    if (letterParentCanvas) {
        letterParentCanvas->overrideSorting = true;
        letterParentCanvas->sortingLayerName = UIMgr::Inst ? UIMgr::Inst->Settings.SortingLayerName : "Default";
        letterParentCanvas->sortingOrder = UILayer::Play1.Key + 200;
    }
    if (linkLineView) linkLineView->Init(playDataMgr);
    // One slot for each direction UpdateAngleList writes; the other reserves just spare
    // reallocations during a drag.
    _angleList.reserve(8);
    _connectableCellList.reserve(16);
    _lastConnectCellList.reserve(16);
    _wordBuffer.reserve(32);
}

void PanelView::Prepare() {
    // Passes on the data manager stored by Init, so Init has to run before this.
    if (wordLinkView) wordLinkView->Prepare(_playDataMgr);
}

void PanelView::SetVisible(bool visible) {
    // The canvas and its raycaster are switched together, so a hidden board does not go on
    // catching presses.
    if (letterParentCanvas) letterParentCanvas->SetEnabled(visible);
    if (letterParentGr) letterParentGr->SetEnabled(visible);
}

void PanelView::AddEvent() {
    // The flag makes a repeated call harmless and keeps one registration to one removal. OnDestroy
    // relies on this, as it calls RemoveEvent whether or not the page already did.
    if (_subscribed) return;
    Messager::Add(MessageCmd::ClearLinkState, Action<>(this, &PanelView::OnClearLinkState));
    _subscribed = true;
}

void PanelView::RemoveEvent() {
    if (!_subscribed) return;
    Messager::Remove(MessageCmd::ClearLinkState, Action<>(this, &PanelView::OnClearLinkState));
    _subscribed = false;
}

void PanelView::OnDestroy() {
    RemoveEvent();
    // A shuffle still running would go on turning the board and could call its completion after
    // the panel is gone.
    if (_shuffleAnim) _shuffleAnim->Kill();
}

void PanelView::SetLineWidth(float size) {
    if (linkLineView) linkLineView->SetLineSize(size);
    // Cells are square here, so the diagonals come out at 45 degrees.
    UpdateAngleList(size, size);
    _size = size;
}

void PanelView::LayoutCells(float size, int columns, int rows, engine::Vec2 centre) {
    // A size of zero or less is refused before the division by size further down.
    if (!cellsImage || size <= 0) return;
    if (auto* rt = cellsImage->rectTransform()) {
        rt->SetSizeDelta({size * static_cast<float>(columns), size * static_cast<float>(rows)});
        rt->SetAnchoredPosition(centre);
    }
    // One seat a cell: the tiled sprite is drawn at the cell's size.
    if (cellsImage->sprite) {
        const float native = cellsImage->sprite->size().x;
        // The multiplier shrinks or grows the sprite until one tile of it spans one cell: a sprite
        // 128 wide on cells of 64 gets 128 / 64 = 2 and is drawn at half size.
        if (native > 0) cellsImage->pixelsPerUnitMultiplier = native / size;
        cellsImage->SetVerticesDirty();
    }
}

// ---- geometry ----

void PanelView::UpdateAngleList(float cellWidth, float cellHeight) {
    const double w = cellWidth, h = cellHeight;
    const double len = std::sqrt(w * w + h * h);
    // The diagonal's angle follows the cell's shape: with w = 4 and h = 3, len is 5 and asin(0.6)
    // gives about 36.9 degrees. A cell of no size falls back to 45 instead of dividing by zero.
    const float d = len > 0 ? static_cast<float>(std::asin(h / len) * (180.0 / 3.1415927)) : 45.0f;
    _angleList.clear();
    // The straight directions stand before the diagonals, and AdjustAngle settles ties by this
    // order.
    for (float a : {0.0f, 90.0f, 180.0f, 270.0f, d, 180 - d, d + 180, 360 - d}) _angleList.push_back(a);
}

float PanelView::AdjustAngle(float angle) const {
    // Until UpdateAngleList has run there is nothing to snap to and the angle passes through
    // unchanged.
    if (_angleList.empty()) return angle;
    // Brings the signed angle from AdjustPosition into 0 to 360: -10 becomes 350.
    const float a = std::fmod(angle + 360.0f, 360.0f);
    float best = _angleList.front();
    float bestDistance = std::numeric_limits<float>::max();
    for (float c : _angleList) {
        // The second term measures across the wrap at 360. For a = 350 and c = 0 the plain
        // difference is 350, but |0 + 360 - 350| = 10, so a drag slightly below the horizontal
        // still snaps to 0.
        const float distance = std::min(std::fabs(a - c), std::fabs(c + 360 - a));
        // The strict comparison keeps the earlier entry on a tie, so a straight direction wins
        // over a diagonal.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = c;
        }
    }
    return best;
}

engine::Vec3 PanelView::AdjustPosition(engine::Vec3 start, engine::Vec3 end) const {
    const float dx = end.x - start.x, dy = end.y - start.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    float angle = 0;
    // A drag of no length has no direction; it keeps angle 0 and avoids dividing by zero.
    if (length >= 1e-15f) {
        // acos yields only 0 to 180 degrees, so the sign of dy picks the lower half. The clamp
        // stops a rounding error just past 1 from producing NaN.
        angle = std::acos(std::clamp(dx / length, -1.0f, 1.0f)) * 57.29578f;
        if (dy < 0) angle = -angle;
    }
    const double theta = static_cast<double>(AdjustAngle(angle)) * 0.017453292519943295;
    // The finger is turned about the start, not projected, so the drag keeps its full length. From
    // (100, 100) to (200, 110) the length is about 100.5 and the angle about 5.7; with square
    // cells that snaps to 0 and gives about (200.5, 100).
    const engine::Vec3 snapped{static_cast<float>(start.x + length * std::cos(theta)),
                               static_cast<float>(start.y + length * std::sin(theta)), end.z};
    return CameraExtension::ScreenToWorldPointExt(MainCamera(), snapped);
}

LetterView* PanelView::FindLetterView(engine::Vec3 position, bool checkTouch, bool isWorldPosition) const {
    if (!_letterViews) return nullptr;
    if (!isWorldPosition) {
        // One conversion for the whole scan.
        position = CameraExtension::ScreenToWorldPointExt(MainCamera(), position);
        isWorldPosition = true;
    }
    for (LetterView* tile : *_letterViews) {
        if (!tile || !tile->CheckInRect(position, checkTouch, isWorldPosition)) continue;
        const int id = tile->LetterData() ? tile->LetterData()->Id : -1;
        // While a highlight is set, only its ids can be hit. The scan ends with null at a tile
        // outside the set, which also ends a run that reaches it. An engaged but empty set would
        // refuse every tile.
        if (_highLightId && std::find(_highLightId->begin(), _highLightId->end(), id) == _highLightId->end())
            return nullptr;
        return tile;
    }
    return nullptr;
}

// Collects the run of tiles from startCell towards the world point `end`, and answers in
// linePosition where the drag line should stop. `end` is expected to lie along a row, column or
// diagonal already, as only the signs of its offsets set the direction. With no start cell, or a
// cell of no size, the list is empty and linePosition is left untouched.
void PanelView::GetConnectableCellList(LetterView* startCell, engine::Vec3 end, std::vector<LetterView*>& list,
                                       engine::Vec3& linePosition) const {
    list.clear();
    if (!startCell) return;
    const engine::Vec3 s = startCell->GetNode()->Position();
    auto sign = [](float from, float to) {
        // Offsets under 0.01 count as zero. Without this, the tiny leftover of a sine or cosine on
        // a straight drag would turn every step diagonal.
        return std::fabs(from - to) < 0.01f ? 0.0f : (to - from > 0 ? 1.0f : -1.0f);
    };
    const float sx = sign(s.x, end.x), sy = sign(s.y, end.y);
    // World scale is applied so that the steps match the tiles' spacing on a scaled board; the
    // absolute value keeps a mirrored scale from reversing the direction.
    const engine::Vec3 scale = startCell->GetNode()->LossyScale();
    const float w = startCell->GetWidth() * std::fabs(scale.x);
    const float h = startCell->GetHeight() * std::fabs(scale.y);
    if (w <= 0 || h <= 0) return;
    // Steps needed, rounded to the nearest cell along the longer axis. With cells of 1 and an end
    // 2.4 to the right, floor(2.4 + 0.5) = 2, giving up to three tiles with the start; at 2.5 the
    // next tile joins.
    const int n = static_cast<int>(std::floor(std::max(std::fabs(end.x - s.x) / w, std::fabs(end.y - s.y) / h) + 0.5f));
    const engine::Vec3 step{sx * w, sy * h, 0};
    auto lastCentre = [&] { return list.empty() ? s : list.back()->GetNode()->Position(); };
    engine::Vec3 p = s;
    for (int i = 0;; ++i) {
        LetterView* t = FindLetterView(p, false, true);
        // One position past the run is probed without being added. If a tile is there, the line
        // follows the finger freely. If not, and the finger is beyond the last centre, the line
        // stops at that centre so it does not hang over the board's edge.
        if (i > n) {
            linePosition = end;
            const engine::Vec3 previous = p - step;
            if (!t && (end - s).Length() > (previous - s).Length()) linePosition = lastCentre();
            return;
        }
        // A gap or a refused tile inside the run ends it, so tiles beyond are not joined across
        // it.
        if (!t) {
            linePosition = lastCentre();
            return;
        }
        list.push_back(t);
        p = p + step;
    }
}

// ---- selection ----

const std::string& PanelView::GetConnectWords(const std::vector<LetterView*>& list) {
    // The returned reference is to this shared buffer, so its text holds only until the next call.
    _wordBuffer.clear();
    for (const LetterView* tile : list)
        if (tile && tile->LetterData()) AppendUtf8(_wordBuffer, tile->LetterData()->Letter);
    return _wordBuffer;
}

engine::Color PanelView::CurrentColor02() const {
    if (!_playDataMgr || !linkLineView) return {0, 0, 0, 1};
    return _playDataMgr->ColorData.GetColor(linkLineView->GetLineColorIndex(), ColorIndex::Color02);
}

// Rewrites the state of the whole board, so tiles that dropped out of the run are deselected
// without tracking them. A null or empty list deselects everything; the run's last tile gets its
// own flag.
void PanelView::UpdateCellSelectState(const std::vector<LetterView*>* list) {
    if (!_letterViews) return;
    LetterView* last = list && !list->empty() ? list->back() : nullptr;
    for (LetterView* tile : *_letterViews) {
        if (!tile) continue;
        const bool selected = list && std::find(list->begin(), list->end(), tile) != list->end();
        tile->SetSelect(selected, selected && tile == last);
    }
}

void PanelView::UpdateLastConnectCellList() {
    _lastConnectCellList = _connectableCellList;
}

void PanelView::PlayCombSound(int last, int current) {
    // Sounds only when the run's length changes, whether it grows or shrinks. Drag events arrive
    // far more often than tiles are crossed.
    if (last == current) return;
    Vibrate(AmplitudeType::Light);
    PlayCombo(current);
}

void PanelView::PlayCombo(int count) {
    PlayGameSound(PlayDefine::ComboSound(count));
}

bool PanelView::IsShuffling() const {
    return _shuffleAnim && _shuffleAnim->IsPlaying();
}

void PanelView::OnPointerDown(engine::PointerEventData& e) {
    if (!_isPlaying || IsShuffling()) return;
    _downView = FindLetterView({e.position.x, e.position.y, 0}, false, false);
    if (!_downView) return;
    Messager::Dispatch<>(MessageCmd::BeginSelect);
    engine::Vec3 linePosition{};
    // Using the tile's own centre as the end gives a run of just that tile.
    GetConnectableCellList(_downView, _downView->GetNode()->Position(), _connectableCellList, linePosition);
    UpdateCellSelectState(&_connectableCellList);
    if (_connectableCellList.empty()) {
        _downView = nullptr;
        return;
    }
    // The drag's angle is measured from the tile's centre, not from where the finger landed.
    if (const engine::Camera* camera = MainCamera())
        _downScreenPosition = camera->WorldToScreenPoint(_downView->GetNode()->Position());
    int colorIndex =
        _playDataMgr && _downView->LetterData() ? _playDataMgr->GetHintColorIndex(_downView->LetterData()->Id) : -1;
    // The pressed tile's hint colour is kept if it is available; otherwise, or when there is no
    // letter data, the next unused colour is taken.
    if (_playDataMgr && !_playDataMgr->ColorData.IsColorAvailable(colorIndex))
        colorIndex = _playDataMgr->ColorData.GetNextUnusedColorIndex();
    // Comes before the label is drawn, because CurrentColor02 reads the colour index back from the
    // line view.
    if (linkLineView) linkLineView->BeginDown(_downView, colorIndex);
    if (wordLinkView) wordLinkView->UpdateDisplayText(GetConnectWords(_connectableCellList), CurrentColor02());
    PlayCombSound(static_cast<int>(_lastConnectCellList.size()), static_cast<int>(_connectableCellList.size()));
    // Must follow PlayCombSound, which needs the previous run's length for its comparison.
    UpdateLastConnectCellList();
}

void PanelView::OnDrag(engine::PointerEventData& e) {
    if (!_downView) return;
    const engine::Vec3 end = AdjustPosition(_downScreenPosition, {e.position.x, e.position.y, 0});
    engine::Vec3 linePosition{};
    GetConnectableCellList(_downView, end, _connectableCellList, linePosition);
    UpdateCellSelectState(&_connectableCellList);
    // Leaves _lastConnectCellList holding the last run that had tiles, which DragEnd falls back
    // on.
    if (_connectableCellList.empty()) return;
    if (wordLinkView) wordLinkView->UpdateDisplayText(GetConnectWords(_connectableCellList), CurrentColor02());
    if (linkLineView) linkLineView->UpdateMoveLine({linePosition.x, linePosition.y, 0});
    PlayCombSound(static_cast<int>(_lastConnectCellList.size()), static_cast<int>(_connectableCellList.size()));
    UpdateLastConnectCellList();
}

void PanelView::OnPointerUp(engine::PointerEventData& e) {
    DragEnd({e.position.x, e.position.y, 0});
}

void PanelView::DragEnd(engine::Vec3 screen) {
    if (!_isPlaying || IsShuffling() || !_downView) return;
    // The run is worked out again from the release point, which may differ from the last drag
    // event's.
    const engine::Vec3 end = AdjustPosition(_downScreenPosition, screen);
    engine::Vec3 linePosition{};
    GetConnectableCellList(_downView, end, _connectableCellList, linePosition);
    // A release that yields no tiles submits the last good run instead.
    if (_connectableCellList.empty()) _connectableCellList = _lastConnectCellList;
    SelectInfo info;
    info.word = GetConnectWords(_connectableCellList);
    info.connectList = _connectableCellList;
    info.colorIndex = linkLineView ? linkLineView->GetLineColorIndex() : 0;
    Submit(info);
}

void PanelView::ClearLinkState() {
    // With nothing selected, no empty judgement is sent, so the ClearLinkState message may come at
    // any time.
    if (_connectableCellList.empty() && !_downView) return;
    Submit(SelectInfo::Empty());
}

void PanelView::Submit(const SelectInfo& info) {
    // Without a judge (a panel its page never set up) the line is dropped.
    const SelectResult result = _judge ? _judge(info) : SelectResult::None();
    DealSelectFinish(result);
}

void PanelView::Update() {
    // Polls only while a drag is held; once the judgement clears _downView the cancel is not sent
    // again.
    if (!_downView) return;
    engine::Player* player = GetPlayer();
    // The key A drops the drag, as does anything that takes the UI input away mid-drag (a page opening
    // holds the input while it animates): the selection must not stay half drawn.
    const bool keyA = player && player->Input().KeyPressedThisFrame(engine::Key::A);
    const bool inputGone = UIMgr::Inst && !UIMgr::Inst->InputEnabled();
    if (keyA || inputGone) ClearLinkState();
}

// ---- judgement ----

void PanelView::DealSelectFinish(const SelectResult& result) {
    ShowJudgement(result.SelectType, result.Word, result.WordData, result.letterViews);
}

void PanelView::ShowJudgement(SelectBoxResultType type, const std::string& word, BaseWordData* answer,
                              const std::vector<LetterView*>& tiles) {
    if (wordLinkView) {
        wordLinkView->UpdateDisplayText(word, CurrentColor02());
        wordLinkView->ClearAllSelect(type);
    }
    switch (type) {
        case SelectBoxResultType::Answer:
            LetterSetFind(answer);
            break;
        case SelectBoxResultType::Extra:
            // Runs while the drag line still stands, since the pulse takes its colour from that
            // line's index.
            LetterExtra(tiles);
            if (linkLineView) linkLineView->DragLinkCancel();
            break;
        default:
            if (linkLineView) linkLineView->DragLinkCancel();
            break;
    }
    UpdateCellSelectState(nullptr);
    _downView = nullptr;
    _downScreenPosition = {};
    // Emptying both lists makes the next press count from zero, so its first tile sounds again.
    _connectableCellList.clear();
    _lastConnectCellList.clear();
}

void PanelView::LetterSetFind(BaseWordData* word) {
    if (!word || word->LetterIdList.empty()) {
        // Nothing located to draw on: the drag line must not stay behind.
        if (linkLineView) linkLineView->DragLinkCancel();
        return;
    }
    // The ends come from the answer's own letter ids, not from the dragged tiles, so the line
    // covers the stored word.
    LetterView* first = GetCellView(word->LetterIdList.front());
    LetterView* last = GetCellView(word->LetterIdList.back());
    if (first && last && linkLineView) {
        linkLineView->TryRemoveHint(word->Word);
        linkLineView->DragLinkComplete(first, last);
        if (PfxMgr* pfx = Effects()) {
            auto arg = std::make_shared<LineViewAnimPfx::LineViewAnimArg>(first, last);
            arg->Color = CurrentColor02();
            arg->IsExtra = false;
            pfx->Show(PfxType::LineViewAnim, first->GetNode()->Position(), PfxArg(std::shared_ptr<PageArg>(arg)), 0,
                      kLineViewAnimDuration);
        }
    } else if (linkLineView) {
        linkLineView->DragLinkCancel();
    }
    // The tiles are marked found even if an end tile was missing and the line was cancelled.
    for (int id : word->LetterIdList)
        if (LetterView* tile = GetCellView(id)) {
            tile->SetFind();
            tile->SetTrueAnim();
        }
}

void PanelView::LetterExtra(const std::vector<LetterView*>& tiles) {
    // A pulse needs two different ends; a single tile would give a line from itself to itself.
    if (tiles.size() < 2) return;
    LetterView* first = tiles.front();
    LetterView* last = tiles.back();
    if (!first || !last) return;
    if (PfxMgr* pfx = Effects()) {
        auto arg = std::make_shared<LineViewAnimPfx::LineViewAnimArg>(first, last);
        arg->Color = CurrentColor02();
        arg->IsExtra = true;
        pfx->Show(PfxType::LineViewAnim, first->GetNode()->Position(), PfxArg(std::shared_ptr<PageArg>(arg)), 0,
                  kLineViewAnimDuration);
    }
    for (LetterView* tile : tiles)
        if (tile) tile->SetTrueAnim();
}

// ---- marks of a level, props and the guide ----

LetterView* PanelView::GetCellView(int letterId) const {
    if (!_letterViewsId) return nullptr;
    auto it = _letterViewsId->find(letterId);
    // An unknown id gives null, so callers check before using the tile.
    return it == _letterViewsId->end() ? nullptr : it->second;
}

engine::Color PanelView::GetHintColor(const BaseWordData* word) const {
    if (!_playDataMgr || !word) return {0, 0, 0, 1};
    return _playDataMgr->ColorData.GetColor(word->ColorIndex, ColorIndex::Color01);
}

void PanelView::ForceUpdateWord(BaseWordData* word) {
    if (!word) return;
    // Found wins over hinted: a word with both flags gets its line and no hint mark.
    if (word->IsFind)
        ForceUpdateFind(word);
    else if (word->IsHint)
        ForceUpdateHint(word);
}

// Restores a found word without the effect or tile animation that LetterSetFind plays, in the
// colour index stored with the word rather than the drag line's.
void PanelView::ForceUpdateFind(BaseWordData* word) {
    if (word->LetterIdList.empty()) return;
    LetterView* first = GetCellView(word->LetterIdList.front());
    LetterView* last = GetCellView(word->LetterIdList.back());
    if (!first || !last) return;
    if (linkLineView) {
        linkLineView->TryRemoveHint(word->Word);
        linkLineView->AddLink(first, last, word->ColorIndex);
    }
    for (int id : word->LetterIdList)
        if (LetterView* tile = GetCellView(id)) tile->SetFind();
}

void PanelView::ForceUpdateHint(BaseWordData* word) {
    if (word->LetterIdList.empty()) return;
    LetterView* first = GetCellView(word->LetterIdList.front());
    if (!first) return;
    if (linkLineView) linkLineView->AddHint(word->Word, first, GetHintColor(word), false);
    first->SetHint();
}

// Returns the sequence's length so a caller can wait for it: 0.15 + 0.25 + 0.2 = 0.6 seconds from
// the interval and the two scales. Returns 0 when the word has no tile to animate. The callbacks
// hold `word` as a plain pointer, so the word data must outlive the sequence.
float PanelView::DoFireworkWordAnim(BaseWordData* word, bool isFirework) {
    if (!word || word->LetterIdList.empty()) return 0;
    LetterView* tile = GetCellView(word->LetterIdList.front());
    if (!tile) return 0;
    // The callbacks run later, when the tile or the panel may already be destroyed; the handles
    // then answer null.
    engine::Handle<LetterView> handle(tile);
    engine::Handle<PanelView> self(this);
    engine::Node* node = tile->GetNode();
    auto sequence = engine::Tweens::MakeSequence();
    sequence->AppendCallback([handle, isFirework] {
        LetterView* t = handle.GetLive();
        if (!t) return;
        Vibrate(AmplitudeType::Medium);
        if (PfxMgr* pfx = Effects()) {
            const float s = t->effectScale;
            pfx->Show(isFirework ? PfxType::FireworkArrive : PfxType::HintEffect, t->GetNode()->Position(),
                      engine::Vec3{}, engine::Vec3{s, s, s}, engine::Vec3{s, s, s});
        }
        t->GetNode()->SetLocalScale({1, 1, 1});
    });
    sequence->AppendInterval(0.15f);
    const std::string text = word->Word;
    sequence->AppendCallback([handle, self, word, text] {
        LetterView* t = handle.GetLive();
        PanelView* panel = self.GetLive();
        // Checked again here because the player may find the word during the 0.15 second pause,
        // and a found word must not get its hint back.
        if (!t || !panel || word->IsFind) return;
        t->SetHint();
        if (panel->linkLineView) panel->linkLineView->AddHint(text, t, panel->GetHintColor(word), true);
    });
    sequence->Append(engine::Tweens::Scale(node, 1.2f, 0.25f));
    sequence->Append(engine::Tweens::Scale(node, 1.0f, 0.2f));
    sequence->SetTarget(node);
    return sequence->Duration();
}

bool PanelView::DoShuffleAnim(bool isInverted, std::function<void()> completeCallback) {
    // A refused shuffle returns false and its completion callback is never called, so the caller
    // must not wait for it.
    if (IsShuffling() || !animTransform) return false;
    engine::Node* board = animTransform->GetNode();
    auto sequence = engine::Tweens::MakeSequence();
    auto shrink = engine::Tweens::Scale(board, PlayDefine::ShuffleAnimScale, PlayDefine::ShuffleScaleDuration);
    if (shuffleEase.HasKeys()) shrink->SetEase(shuffleEase);
    sequence->Append(shrink);
    // The board ends at -180 when inverted and at -360, upright again, otherwise.
    // SetGameBoardInvert uses the same end angles and has to be kept in step.
    sequence->Append(
        engine::Tweens::LocalRotateZ(board, isInverted ? -180.0f : -360.0f, PlayDefine::ShuffleRotateDuration));
    // Every tile turns back as the board turns, so the letters stay upright.
    if (_letterViews)
        for (LetterView* tile : *_letterViews)
            if (tile)
                sequence->Join(engine::Tweens::RotateZ(tile->GetNode(), isInverted ? 360.0f : 0.0f,
                                                       PlayDefine::ShuffleRotateDuration));
    // Appended after the joined tile turns, so the board grows back once the rotation is over.
    sequence->Append(engine::Tweens::Scale(board, 1.0f, PlayDefine::ShuffleScaleDuration));
    if (completeCallback) sequence->OnComplete(std::move(completeCallback));
    sequence->SetTarget(board);
    // Keeping the sequence lets IsShuffling refuse presses, releases and a second shuffle until it
    // stops playing.
    _shuffleAnim = sequence;
    return true;
}

// Sets the pose DoShuffleAnim would end in, at once and without animation. The tiles are turned
// after the board because theirs is not a local rotation, and turning the board last would carry
// them round.
void PanelView::SetGameBoardInvert(bool isInverted) {
    if (animTransform) animTransform->GetNode()->SetLocalRotationZ(isInverted ? -180.0f : -360.0f);
    if (_letterViews)
        for (LetterView* tile : *_letterViews)
            if (tile) tile->GetNode()->SetRotationZ(isInverted ? 360.0f : 0.0f);
}

void PanelView::Clear() {
    if (linkLineView) linkLineView->Clear();
}

void PanelView::HighlightLineTrue(LetterView* begin, LetterView* end, int order, std::vector<int> ids) {
    _highLightId = std::move(ids);
    if (linkLineView) linkLineView->HighLightTrue(begin, end, order);
}

void PanelView::HighlightLineFalse() {
    // Reset, not emptied: no set means no restriction, while an empty one would block the whole
    // board.
    _highLightId.reset();
    if (linkLineView) linkLineView->HighLightFalse();
}

engine::TweenPtr PanelView::GetDragLineAnim(LetterView* startCell, LetterView* endCell, float duration,
                                            int colorIndex) {
    if (!startCell || !endCell) return nullptr;
    engine::Handle<PanelView> self(this);
    engine::Handle<LetterView> start(startCell);
    // Holds the moving point for the getter and the setter, which are copied into the tween and so
    // must share it on the heap.
    auto point = std::make_shared<engine::Vec3>(startCell->GetNode()->Position());
    auto tween = engine::Tweens::To<engine::Vec3>([point] { return *point; },
                                                  [self, start, point](const engine::Vec3& p) {
                                                      *point = p;
                                                      PanelView* panel = self.GetLive();
                                                      LetterView* from = start.GetLive();
                                                      if (!panel || !from) return;
                                                      engine::Vec3 linePosition{};
                                                      // Fills a separate list, so the demonstration does
                                                      // not disturb the player's run. The point is already
                                                      // in world space and skips AdjustPosition, so the
                                                      // two cells must share a row, column or diagonal.
                                                      panel->GetConnectableCellList(from, p, panel->_guideCellList,
                                                                                    linePosition);
                                                      panel->UpdateCellSelectState(&panel->_guideCellList);
                                                      if (panel->linkLineView) panel->linkLineView->UpdateMoveLine(p);
                                                  },
                                                  endCell->GetNode()->Position(), duration);
    // The line begins when the tween starts, not when it is built, so the caller may schedule it
    // for later.
    tween->OnStart([self, start, colorIndex] {
        PanelView* panel = self.GetLive();
        if (panel && panel->linkLineView) panel->linkLineView->BeginDown(start.GetLive(), colorIndex);
    });
    tween->SetTarget(this);
    return tween;
}

void PanelView::EndDragLineAnim() {
    if (_downView) return;  // the player's drag owns the line and the selection now
    if (linkLineView) linkLineView->DragLinkCancel();
    _guideCellList.clear();
    // With no drag held the player's run is empty, so this deselects the tiles the demonstration
    // left selected.
    UpdateCellSelectState(&_connectableCellList);
}

bool PanelView::IsInRect(engine::Vec3 screen) const {
    if (!rectTransform) return false;
    const engine::Vec3 world = CameraExtension::ScreenToWorldPointExt(MainCamera(), screen);
    // Testing in the panel's own space keeps the answer right when the panel is moved, scaled or
    // turned.
    const engine::Vec2 local = rectTransform->WorldToLocal(world.xy());
    return rectTransform->rect().Contains(local);
}

}  // namespace game
