#pragma once
// One page of the dictionary: a found word, its numbered definitions in a vertical scroll view, a speak
// button and a feedback button. The template carries no script: the page finds its parts by name.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "ui/shell/ItemCache.h"

namespace engine {
class Node;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class UIButton;
class WordExplanation;

class DictionaryItem : public engine::Component {
    ENGINE_COMPONENT(DictionaryItem)
public:
    static constexpr int DefaultExplanationCount = 6;

    engine::Node* explanationParent = nullptr;
    engine::ScrollRect* LoopScrollRect = nullptr;
    engine::Text* wordText = nullptr;
    UIButton* feedbackButton = nullptr;
    UIButton* speakButton = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateItemInfo(const std::string& word);
    void UpdateExplanation(const std::string& word);
    void ClearExplanation();
    WordExplanation* CreateExplanation();
    void Clear();
    void OnClickSpeak();
    void OnClickFeedback();

    const std::string& Word() const { return _word; }
    // The lines shown, in order.
    std::vector<std::string> Lines() const;

private:
    std::unique_ptr<ItemCache<WordExplanation>> _itemCache;
    std::vector<WordExplanation*> _lines;
    std::string _word;
    int _scrollTopIn = -1;  // frames until the scroll view goes back to the top; -1 none pending
};

}  // namespace game
