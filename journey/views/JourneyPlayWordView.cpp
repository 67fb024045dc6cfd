/*
 * Draws a journey answer's row and reveals single letters in it. UpdateState handles the turn to
 * found, once per row; UpdateCrumbs handles one revealed letter. An animated reveal puts the
 * letter's index in `_fadeIndex`, which leaves a blank in the text while an effect plays over the
 * gap, and a one-second wait takes it out again. Text, box positions and item positions all depend
 * on that set, so they are rebuilt in this order whenever it changes.
 */
#include "journey/views/JourneyPlayWordView.h"

#include <fmt/format.h>

#include "core/GameMgr.h"
#include "core/data/DataMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/base/Utf16.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "journey/JourneyDataMgr.h"
#include "play/model/BaseWordData.h"
#include "ui/effects/PfxMgr.h"

namespace game {

ENGINE_REGISTER_COMPONENT(JourneyPlayWordView);

namespace {
const bool kFields = [] {
    engine::TemplateFields::Register<JourneyPlayWordView>([](JourneyPlayWordView& w, engine::TemplateFieldVisitor& v) {
        v.Ref("rectTransform", w.rectTransform);
        v.Ref("hint", w.hint);
        v.Ref("wordText", w.wordText);
    });
    return true;
}();

// The letter must fit in a single UTF-16 unit.
std::string LetterText(char16_t c) {
    return engine::utf16::ToUtf8(std::u16string(1, c));
}
}  // namespace

// Null when there is no data manager or no journey data. The colours stay owned by the journey
// data, so the pointer must not outlive it.
const ColorData* JourneyPlayWordView::Colors() const {
    auto* journey = DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
    return journey ? &journey->ColorData : nullptr;
}

void JourneyPlayWordView::UpdateState(bool isAnim) {
    WordView::UpdateState(isAnim);
    if (!_wordData) return;
    if (!_wordData->IsFind) {
        UpdateLetter();
        return;
    }
    // `_isFind` lets the found look start only once, however often the state is updated
    // afterwards.
    if (_isFind) return;
    _isFind = true;
    UpdateFind(isAnim);
}

void JourneyPlayWordView::UpdateFind(bool isAnim) {
    // The found word shows without blanks, so pending fades are dropped. Their waits may still
    // fire: erasing a missing index does nothing, and the empty set just leads to a plain refresh.
    _fadeIndex.clear();
    ShowFound(isAnim, true);
}

void JourneyPlayWordView::UpdateFindAnswer(bool isAnim) {
    if (!isAnim) return;
    PlayFoundPulse(4.0f / 30);
    UpdateHint(false, 0);
}

void JourneyPlayWordView::UpdateCrumbs(int index, bool isAnim) {
    if (isAnim) {
        CrumbsAnim(index);
        return;
    }
    UpdateAllBoxPosition();
    RefreshText(true);
}

std::string JourneyPlayWordView::FadingText(const BaseWordData& word, const std::set<int>& fading,
                                            const std::function<float(char16_t)>& rate) {
    std::string text;
    for (size_t i = 0; i < word.BoxList.size(); ++i) {
        const BaseData* box = word.BoxList[i];
        if (!box) continue;
        // The blank is given in em, a share of the font size, so it keeps the letter's width at
        // whatever size the text is drawn. With index 1 fading at a rate of 0.5, a row showing C,
        // A, T becomes "C<space=0.5em>T".
        if (fading.count(static_cast<int>(i))) {
            // fmt writes the decimal point as '.', whatever the language: the tag must parse everywhere.
            text += fmt::format("<space={}em>", rate ? rate(box->Letter) : 0.0f);
            continue;
        }
        text += box->GetShowLetter();
    }
    return text;
}

void JourneyPlayWordView::CrumbsAnim(int charIndex) {
    if (!_wordData || !wordText) return;
    const std::u16string letters = engine::utf16::FromUtf8(_wordData->Word);
    // The index counts UTF-16 letters of the word and is also used as a box index, so the two must
    // line up.
    if (charIndex < 0 || charIndex >= static_cast<int>(letters.size())) return;
    _fadeIndex.insert(charIndex);
    wordText->text = FadingText(*_wordData, _fadeIndex, _getRate);
    // The mesh has to be rebuilt before positions are read, or the character centres would still
    // be those of the old text.
    wordText->ForceMeshUpdate();
    CustomGenerateWordPosition();
    if (PfxMgr* pfx = GameMgr::Inst ? GameMgr::Inst->PfxMgr : nullptr) {
        // The height comes from the first box, so effects along a row share one line whatever the
        // letter's own shape.
        const engine::Vec3 at{GetWordPosition(charIndex).x, GetWordPosition(0).y, GetWordPosition(charIndex).z};
        const float s = FontSize() / 100;
        pfx->Show(PfxType::CrumbsFade, at, at, engine::Vec3{s, s, s}, engine::Vec3{s, s, s},
                  PfxArg(LetterText(letters[static_cast<size_t>(charIndex)])), 0, 1.0f);
    }
    // The callback runs a second later, when the row may be gone, so it holds a handle and checks
    // it instead of using `this`.
    engine::Handle<JourneyPlayWordView> self(this);
    auto wait = engine::Tweens::MakeSequence();
    wait->AppendInterval(1.0f);
    wait->AppendCallback([self, charIndex] {
        JourneyPlayWordView* view = self.GetLive();
        if (!view) return;
        // Each reveal has its own wait. If letters 1 and 3 fade together, the first wait to end
        // rebuilds the text with one blank left, and only the last restores the plain text.
        view->_fadeIndex.erase(charIndex);
        if (view->_fadeIndex.empty()) {
            view->RefreshText(true);
        } else if (view->wordText && view->_wordData) {
            view->wordText->text = FadingText(*view->_wordData, view->_fadeIndex, view->_getRate);
            view->wordText->ForceMeshUpdate();
            view->CustomGenerateWordPosition();
        }
        view->UpdateAllBoxPosition();
    });
    // Tagging the wait with this row is what lets OnDestroy's KillTarget find it.
    wait->SetTarget(this);
}

// Fills `_letterWordPos` with one world position per box. Blanks have no character in the text, so
// later boxes must look further back for theirs. Example: with box 2 fading at a rate of 0.5 and
// font size 60, box 2 lies 30 units right of box 1, and box 3 reads character 3 - 1 = 2.
void JourneyPlayWordView::CustomGenerateWordPosition() {
    if (!_wordData || !wordText) return;
    _letterWordPos.clear();
    engine::Node* textNode = wordText->GetNode();
    const float fontSize = wordText->fontSize;
    int skipped = 0;
    for (size_t i = 0; i < _wordData->BoxList.size(); ++i) {
        const BaseData* box = _wordData->BoxList[i];
        const bool fading = _fadeIndex.count(static_cast<int>(i)) > 0;
        const bool item = box && !box->IsEmpty();
        if ((fading || item) && !_letterWordPos.empty()) {
            // A blank in the text: one letter (or item) width after the box before it.
            const engine::Vec3 previous = _letterWordPos.back();
            // The step is taken in the text's own space, so it follows the row's scale and
            // rotation.
            engine::Vec2 local = textNode->InverseTransformPoint(previous.xy());
            local.x += (box ? box->GetItemRate(_getRate) : 0) * fontSize;
            const engine::Vec2 world = textNode->TransformPoint(local);
            _letterWordPos.push_back({world.x, world.y, previous.z});
            ++skipped;
            continue;
        }
        engine::Vec3 p = wordText->CharacterWorldCentre(static_cast<int>(i) - skipped).value_or(engine::Vec3{});
        // A "_" has its centre lower than a letter's, so its box takes the height of the one
        // before it.
        if (i > 0 && !_letterWordPos.empty() && box && box->IsUnderline) p.y = _letterWordPos.back().y;
        _letterWordPos.push_back(p);
    }
}

void JourneyPlayWordView::UpdateAllBoxPosition() {
    // With letters still fading a refresh would overwrite their blanks, so the text is left alone
    // then.
    if (_fadeIndex.empty()) RefreshText(true);
    if (!wordText) return;
    engine::Node* textNode = wordText->GetNode();
    for (size_t i = 0; _wordData && i < _wordData->BoxList.size(); ++i) {
        BaseData* box = _wordData->BoxList[i];
        if (!box || box->IsEmpty() || box->IsFind) continue;
        auto it = _boxItems.find(box);
        if (it == _boxItems.end() || !it->second) continue;
        // The position is in the text node's coordinates, so the item's node must be placed in
        // that same space.
        const engine::Vec2 local = textNode->InverseTransformPoint(GetWordPosition(static_cast<int>(i)).xy());
        it->second->GetNode()->SetLocalPosition({local.x, local.y, 0});
    }
}

void JourneyPlayWordView::OnDestroy() {
    WordView::OnDestroy();
    engine::Tweens::KillTarget(this);
}

}  // namespace game
