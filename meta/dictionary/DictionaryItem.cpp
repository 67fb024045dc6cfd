/*
 * Shows one word with its definitions, each on a WordExplanation line borrowed from a cache. Awake
 * finds the parts and builds that cache; UpdateItemInfo then swaps the lines and, for a new word,
 * sets the title and starts a short countdown that Update finishes by scrolling to the top. _word
 * ties it together: it tells a new word from a repeated one, and both buttons send it.
 */
#include "meta/dictionary/DictionaryItem.h"

#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "core/data/GameDictionaryDataMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "meta/dictionary/WordExplanation.h"
#include "meta/pages/FeedbackArg.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "ui/framework/UIType.h"
#include "ui/shell/GameViewFactory.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DictionaryItem);

using Platform::Analyze::BtnClick;

void DictionaryItem::Awake() {
    engine::Node* node = GetNode();
    if (engine::Node* n = node->Find("Word")) wordText = n->GetComponent<engine::Text>();
    if (engine::Node* n = node->Find("SpeakBtn")) speakButton = n->GetComponent<UIButton>();
    if (engine::Node* n = node->Find("FeedbackBtn")) feedbackButton = n->GetComponent<UIButton>();
    if (engine::Node* n = node->Find("Scroll")) LoopScrollRect = n->GetComponent<engine::ScrollRect>();
    explanationParent = node->Find("Scroll/Viewport/Explanations");
    // Without this node there is no cache, and the page shows its word with no definitions.
    if (explanationParent) {
        _itemCache = std::make_unique<ItemCache<WordExplanation>>(GameViewFactory::CreateExplanationItem(),
                                                                  explanationParent, DefaultExplanationCount);
        _itemCache->Preload();
    }
    ButtonExtension::AddListener(speakButton, [this] { OnClickSpeak(); });
    ButtonExtension::AddListener(feedbackButton, [this] { OnClickFeedback(); });
}

// Forgetting the word makes the next UpdateItemInfo count as a change, so a page shown again gets
// its title set and its scroll reset even for the same word.
void DictionaryItem::OnEnable() {
    _word.clear();
}

// Set to 1, the counter drops to 0 on the first Update and scrolls on the second, which leaves it
// at -1, idle. The jump thus comes after the frame in which the lines were replaced.
void DictionaryItem::Update() {
    if (_scrollTopIn < 0) return;
    if (_scrollTopIn-- > 0) return;
    if (LoopScrollRect) LoopScrollRect->SetVerticalNormalizedPosition(1);
}

void DictionaryItem::OnDestroy() {
    GameViewFactory::UnloadExplanationItem();
}

void DictionaryItem::UpdateItemInfo(const std::string& word) {
    // Runs before the check for the same word, so definitions that arrived since are shown while
    // the title and the scroll position stay as they are.
    UpdateExplanation(word);
    if (word == _word) return;
    _scrollTopIn = 1;
    _word = word;
    if (wordText) {
        // With rich text off, markup characters in a word are drawn as they are.
        wordText->supportRichText = false;
        wordText->SetText(word);
    }
}

void DictionaryItem::UpdateExplanation(const std::string& word) {
    ClearExplanation();
    auto* data = DataMgr::Inst ? DataMgr::Inst->GameDictionaryDataMgr.get() : nullptr;
    if (!data || !_itemCache) return;
    std::vector<std::string> defines;
    const bool found = data->TryFindDefinesFromWord(word, defines);
    // Found definitions are numbered from 1, so "a" and "b" become "1.a" and "2.b". When the
    // lookup fails, whatever text it left in the list is shown without a number.
    for (size_t i = 0; i < defines.size(); ++i) {
        WordExplanation* line = CreateExplanation();
        if (!line) break;
        // A reused line may sit anywhere among its siblings; moving each one to the end in turn
        // keeps the display in the order of the definitions.
        line->GetNode()->SetAsLastSibling();
        line->SetExplanation(found ? std::to_string(i + 1) + "." + defines[i] : defines[i]);
    }
}

// Returns each line to the cache and then forgets it, so no line is both lent and on show. A
// second call finds an empty list and does nothing.
void DictionaryItem::ClearExplanation() {
    if (!_itemCache) return;
    for (WordExplanation* line : _lines) _itemCache->Push(line);
    _lines.clear();
}

WordExplanation* DictionaryItem::CreateExplanation() {
    if (!_itemCache) return nullptr;
    WordExplanation* line = _itemCache->Pop();
    // Recorded here so that ClearExplanation can give it back.
    if (line) _lines.push_back(line);
    return line;
}

void DictionaryItem::Clear() {
    ClearExplanation();
}

// Only announces the word; the speaking is left to whoever listens for the message.
void DictionaryItem::OnClickSpeak() {
    Messager::Dispatch<std::string>(MessageCmd::ClickSpeak, _word);
    AnalyzeMgr::SendBtnClick(BtnClick::BtnNameEnum::BtnNameDictionaryVoiceBtn,
                             BtnClick::SourceEnum::SourceDictionaryDlg);
}

void DictionaryItem::OnClickFeedback() {
    if (UIMgr::Inst) UIMgr::Inst->OpenPage(UIType::Feedback, std::make_shared<FeedbackArg>(_word));
}

std::vector<std::string> DictionaryItem::Lines() const {
    std::vector<std::string> out;
    for (const WordExplanation* line : _lines) out.push_back(line->Explanation());
    return out;
}

}  // namespace game
