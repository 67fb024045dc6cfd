/*
 * Lays out, colours and animates the row of one word. Init stores the data and the icon cache,
 * lays the text, and only then sets the icons, because CreateBoxItems reads the letter positions
 * that RefreshText computes. Icons are borrowed from the cache, kept in _boxItems under their box,
 * and handed back by ClearAllBoxItem. ShowFound picks the closing animation by word type; a bonus
 * word gives its icons back only at the end of its sequence. The sequences for hint, pulse and
 * collecting sit in fields, so that a new run or OnDestroy can kill them.
 */
#include "play/views/WordView.h"

#include <algorithm>

#include "core/Messager.h"
#include "engine/base/Utf16.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/model/BaseWordData.h"
#include "play/model/ColorData.h"
#include "play/model/PlayDefine.h"

namespace game {

void WordView::Init(engine::Vec2 pos, engine::Vec2 size, BaseWordData* wordData, ItemCache<BoxItem>* itemCache,
                    engine::Node* cacheParent, std::function<float(char16_t)> getRate, float rateSize) {
    if (rectTransform) {
        rectTransform->SetSizeDelta(size);
        rectTransform->SetAnchoredPosition(pos);
    }
    _wordData = wordData;
    _itemCache = itemCache;
    _cacheParent = cacheParent;
    _getRate = std::move(getRate);
    _rateSize = rateSize;
    _fontSize = size.y;
    // A row 45 high gets 45 / 90 = 0.5.
    effectScale = size.y / EffectDefaultFontSize;
    // The text is drawn at the layout's letter size, so a word measures what the layout measured.
    if (wordText) wordText->fontSize = rateSize;
    ResizeHint(size);
    // Set before RefreshText, which centres a found word and so depends on this flag.
    _isFind = wordData && wordData->IsFind;
    // Forced: the text and alignment may already match, and RefreshText would then return before
    // it computes the letter positions.
    RefreshText(true);
    UpdateHint(false, 0);
    UpdateTextColor();
    CreateBoxItems();
}

void WordView::ResizeHint(engine::Vec2 size) {
    if (!hint) return;
    // With the default height of 120, a 200 by 60 row gives k = 60 * 1.3 / 120 = 0.65. The
    // underline is then (200 + 12) / 0.65 + 55, about 381 wide before scaling, and 78 high after
    // it.
    const float k = size.y * 1.3f / _hintDefaultHigh;
    // A row without height would make the width below divide by zero, so the hint keeps its last
    // size.
    if (k <= 0) return;
    if (auto* rt = hint->rectTransform())
        rt->SetSizeDelta({(size.x + 0.2f * size.y) / k + _hintHorizonOffset, _hintDefaultHigh});
    hint->GetNode()->SetLocalScale({k, k, k});
}

void WordView::RefreshText(bool force) {
    if (!wordText || !_wordData) return;
    if (wordText->text != _wordData->ShowWord) {
        wordText->text = _wordData->ShowWord;
        force = true;
    }
    // Alignment depends on _isFind and on the data's flags, so RefreshText has to run again after
    // one of them changes.
    const bool centred = _isFind || (_wordData->IsEmpty() && _wordData->IsHint);
    const engine::TextAnchor alignment = centred ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft;
    // A new alignment moves the letters just as new text does, so it goes on to the layout even
    // without force.
    if (alignment != wordText->alignment)
        wordText->alignment = alignment;
    else if (!force)
        return;
    // The character centres read below have to come from the text and alignment just set.
    wordText->ForceMeshUpdate();

    _letterWordPos.clear();
    const std::u16string word = engine::utf16::FromUtf8(_wordData->Word);
    const float fontSize = wordText->fontSize;
    engine::Node* textNode = wordText->GetNode();
    // Icon boxes passed so far. They are left out of the character index: in letter, icon, letter,
    // the last box has i = 2 and items = 1, so it asks for character 1.
    int items = 0;
    // Each pass pushes exactly one entry, which keeps _letterWordPos indexed by the word's
    // letters.
    for (size_t i = 0; i < word.size(); ++i) {
        const BaseData* box = i < _wordData->BoxList.size() ? _wordData->BoxList[i] : nullptr;
        if (!box || box->IsEmpty()) {
            engine::Vec3 p = wordText->CharacterWorldCentre(static_cast<int>(i) - items).value_or(engine::Vec3{});
            // Glyph centres can differ in height, so later letters take the y of the first entry.
            if (i > 0 && !_letterWordPos.empty()) p.y = _letterWordPos.front().y;
            _letterWordPos.push_back(p);
            continue;
        }
        // An icon box is drawn as a space in the text: it sits one item width after the box before it.
        ++items;
        if (_letterWordPos.empty()) {
            _letterWordPos.push_back({});
            continue;
        }
        const engine::Vec3 previous = _letterWordPos.back();
        // The step is made in the text's own space, where the font size applies; going back to
        // world space adds the node's scale. A rate of 0.8 at size 50 moves 40 local units.
        engine::Vec2 local = textNode->InverseTransformPoint(previous.xy());
        local.x += box->GetItemRate(_getRate) * fontSize;
        const engine::Vec2 world = textNode->TransformPoint(local);
        _letterWordPos.push_back({world.x, world.y, previous.z});
    }
}

// Found wins over hinted. It reads the view's own _isFind, not the data's IsFind, so the row can
// keep its unfound look after the data has changed.
void WordView::UpdateTextColor() {
    if (!wordText || !_wordData) return;
    if (_isFind)
        wordText->color = PlayDefine::FindColor;
    else if (_wordData->IsHint)
        wordText->color = _hintColor;
    else
        wordText->color = PlayDefine::NormalColor;
}

void WordView::UpdateHint(bool isAnim, float delay) {
    if (!_wordData) return;
    if (hint) {
        const bool show = _wordData->IsHint;
        if (hint->GetNode()->ActiveSelf() != show) hint->GetNode()->SetActive(show);
        const ColorData* colors = Colors();
        hint->color = colors ? colors->GetColor(_wordData->ColorIndex, ColorIndex::Color01) : engine::Color{0, 0, 0, 1};
    }
    if (isAnim) {
        engine::Node* node = GetNode();
        // A pulse cut short can leave the node partly scaled, so the new one starts from 1.
        node->SetLocalScale({1, 1, 1});
        engine::Tweens::KillAndReset(_hintSequence);
        auto sequence = engine::Tweens::MakeSequence();
        if (delay > 0) sequence->AppendInterval(delay);
        sequence->Append(engine::Tweens::Scale(node, 1.2f, 0.13f));
        sequence->Append(engine::Tweens::Scale(node, 1.0f, 0.11f));
        sequence->SetTarget(node);
        _hintSequence = sequence;
    }
    UpdateTextColor();
    // Unforced, so the positions are recomputed only if the text or its alignment changed with the
    // hint.
    RefreshText(false);
}

// Gives the zero vector before the text is laid. Otherwise, in a five-letter word, -1 gives the
// first letter and 9 the last.
engine::Vec3 WordView::GetWordPosition(int index) const {
    if (_letterWordPos.empty()) return {};
    index = std::clamp(index, 0, static_cast<int>(_letterWordPos.size()) - 1);
    return _letterWordPos[static_cast<size_t>(index)];
}

// Finds the first match: E in TREE gives index 2. A letter not in the word passes -1, which
// GetWordPosition clamps to the first letter.
engine::Vec3 WordView::GetWordPositionByLetter(char16_t letter) const {
    if (!_wordData) return GetWordPosition(0);
    const std::u16string word = engine::utf16::FromUtf8(_wordData->Word);
    const size_t at = word.find(letter);
    return GetWordPosition(at == std::u16string::npos ? -1 : static_cast<int>(at));
}

void WordView::MoveAndScaleTo(const PosAndSizeInfo& info, const engine::SequencePtr& sequence, float begin) {
    if (!sequence || !rectTransform) return;
    sequence->Insert(begin, engine::UiTweens::AnchorPos(rectTransform, {info.TargetPos.x, info.TargetPos.y}, 0.5f));
    auto size = engine::UiTweens::SizeDelta(rectTransform, {info.TargetSize.x, info.TargetSize.y}, 0.5f);
    // The update may run after the view is gone, so it holds a handle and not the bare pointer.
    // The underline is recomputed at every step because its width has a fixed part and does not
    // simply scale with the row.
    engine::Handle<WordView> self(this);
    size->OnUpdate([self] {
        if (WordView* view = self.GetLive(); view && view->rectTransform)
            view->ResizeHint(view->rectTransform->sizeDelta());
    });
    sequence->Insert(begin, size);
}

void WordView::NewLineMoveAndScaleTo(const PosAndSizeInfo& info, bool fade, const engine::SequencePtr& sequence,
                                     float begin) {
    if (!sequence || !rectTransform) return;
    // The alpha and the start position are set at once, not at `begin`, so a fading row stays
    // invisible until its turn in the sequence.
    if (fade && wordText) wordText->color.a = 0;
    rectTransform->SetAnchoredPosition({info.TargetPos.x + info.Offset, info.TargetPos.y});
    sequence->Insert(begin, engine::UiTweens::AnchorPos(rectTransform, {info.TargetPos.x, info.TargetPos.y}, 0.2f));
    sequence->Insert(begin, engine::UiTweens::SizeDelta(rectTransform, {info.TargetSize.x, info.TargetSize.y}, 0.2f));
    if (wordText) sequence->Insert(begin, engine::UiTweens::Fade(wordText, 1, 0.2f));
}

// Changes only the view. The data keeps its flags, so a later UpdateHint can show the underline
// again.
void WordView::ForceSetNotHintNotFind() {
    _isFind = false;
    if (hint) hint->GetNode()->SetActive(false);
    if (wordText) wordText->color = PlayDefine::NormalColor;
}

void WordView::CleanUp() {
    if (hint) hint->GetNode()->SetActive(false);
    if (wordText) wordText->color = PlayDefine::NormalColor;
    ClearAllBoxItem();
}

void WordView::CreateBoxItems() {
    // Gives back the icons of an earlier Init before new ones are borrowed.
    ClearAllBoxItem();
    if (!_wordData || !_itemCache || !wordText) return;
    engine::Node* textNode = wordText->GetNode();
    for (size_t i = 0; i < _wordData->BoxList.size(); ++i) {
        BaseData* box = _wordData->BoxList[i];
        if (!box || box->IsEmpty() || box->IsFind) continue;
        BoxItem* icon = _itemCache->Pop();
        if (!icon) continue;
        icon->Init(box, wordText->fontSize);
        engine::Node* node = icon->GetNode();
        node->SetParent(textNode, false);
        // Letter positions are in world space, while the icon is placed as a child of the text and
        // so moves with it.
        const engine::Vec2 local = textNode->InverseTransformPoint(GetWordPosition(static_cast<int>(i)).xy());
        node->SetLocalPosition({local.x, local.y, 0});
        // Keyed by box, because the map has no order of its own: UpdateFindBonus walks BoxList and
        // looks each icon up.
        _boxItems[box] = icon;
    }
}

void WordView::ClearAllBoxItem() {
    // The parent is held by handle and may already be gone; the icons are then pushed back without
    // being moved under it.
    engine::Node* parent = _cacheParent.GetLive();
    for (auto& [box, icon] : _boxItems) {
        if (!icon) continue;
        if (parent) icon->GetNode()->SetParent(parent, false);
        if (_itemCache)
            _itemCache->Push(icon);
        else
            icon->Hide();
    }
    // Emptying the map makes a second call harmless, so no icon is pushed twice.
    _boxItems.clear();
}

void WordView::ShowAllBoxItem() {
    for (auto& [box, icon] : _boxItems)
        if (icon) icon->Show();
}

void WordView::OnShowBoxItem() {
    ShowAllBoxItem();
}

void WordView::OnEnable() {
    // Keeps a repeated enable from registering the handler twice.
    if (_subscribed) return;
    Messager::Add(MessageCmd::OnShowBoxItem, Action<>(this, &WordView::OnShowBoxItem));
    _subscribed = true;
}

void WordView::OnDisable() {
    if (!_subscribed) return;
    // A newly built Action still matches the one added, since actions compare by object and
    // method.
    Messager::Remove(MessageCmd::OnShowBoxItem, Action<>(this, &WordView::OnShowBoxItem));
    _subscribed = false;
}

void WordView::ShowFound(bool isAnim, bool forceText) {
    RefreshText(forceText);
    // The bonus path uses _wordData without a check of its own and relies on this return.
    if (!_wordData) return;
    switch (_wordData->WordType) {
        case WordType::Answer:
            UpdateFindAnswer(isAnim);
            break;
        case WordType::Bonus:
            UpdateFindBonus(isAnim);
            break;
        case WordType::Chrysalis:
            UpdateFindChrysalis(isAnim);
            break;
    }
}

void WordView::PlayFoundPulse(float half) {
    engine::Tweens::KillAndReset(_successSequence);
    engine::Node* node = GetNode();
    auto pulse = engine::Tweens::MakeSequence();
    pulse->Append(engine::Tweens::Scale(node, 1.2f, half));
    pulse->Append(engine::Tweens::Scale(node, 1.0f, half));
    pulse->SetTarget(node);
    _successSequence = pulse;
}

void WordView::UpdateFindBonus(bool isAnim) {
    UpdateFindAnswer(isAnim);
    engine::Tweens::KillAndReset(_collectSequence);
    auto sequence = engine::Tweens::MakeSequence();
    // The first box shows its letter; the coins leave from the last box down to the second.
    for (size_t i = _wordData->BoxList.size(); i-- > 1;) {
        // With four boxes i runs 3, 2, 1, and with none or one the loop body does not run.
        auto it = _boxItems.find(_wordData->BoxList[i]);
        // A box without an icon adds no pause, so the coins leave 0.1 s apart.
        if (it == _boxItems.end() || !it->second) continue;
        engine::Handle<BoxItem> icon(it->second);
        sequence->AppendCallback([icon] {
            if (BoxItem* item = icon.GetLive()) item->OnFindBoxItem();
        });
        sequence->AppendInterval(0.1f);
    }
    engine::Handle<WordView> self(this);
    // The icons go back only after the last coin has had its 0.1 s, as the callbacks before this
    // one still use them.
    sequence->AppendCallback([self] {
        if (WordView* view = self.GetLive()) view->ClearAllBoxItem();
    });
    sequence->SetTarget(this);
    _collectSequence = sequence;
}

void WordView::UpdateFindChrysalis(bool isAnim) {
    UpdateFindAnswer(isAnim);
    if (isAnim)
        for (auto& [box, icon] : _boxItems)
            if (icon) icon->OnFindBoxItem();
    // The icons go back within this same call, with no sequence to wait for.
    ClearAllBoxItem();
}

// Stops the tweens from acting on the node once the view is destroyed.
void WordView::OnDestroy() {
    engine::Tweens::KillAndReset(_hintSequence);
    engine::Tweens::KillAndReset(_successSequence);
    engine::Tweens::KillAndReset(_collectSequence);
}

}  // namespace game
