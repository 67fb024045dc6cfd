#pragma once
// One tab of the bottom bar: its icon grows and rises when focused, the selected background and label
// show, and a red dot can mark it.
#include <functional>
#include <string>

#include "engine/object/Component.h"

namespace engine {
class Node;
class Image;
class Button;
class TemplateFieldVisitor;
}  // namespace engine

namespace game {

class LangText;

class HomeBehaviourItem : public engine::Component {
    ENGINE_COMPONENT(HomeBehaviourItem)
public:
    static constexpr float FocusScale = 1.0f;
    static constexpr float FocusY = 82;
    static constexpr float UnfocusScale = 0.72f;
    static constexpr float UnfocusY = 43;
    static constexpr float LookTime = 0.1f;

    engine::Node* icon = nullptr;
    LangText* unselectedText = nullptr;
    LangText* selectedText = nullptr;
    engine::Image* selectedBg = nullptr;
    engine::Button* button = nullptr;
    engine::Node* redDot = nullptr;

    void UpdateSelected();
    // Draws the tab as the lit one (a guide raising it above its dimming) without taking the focus; false:
    // back to the look of its own focus.
    void ShowLit(bool lit);
    bool IsShownLit() const { return _lit; }
    void OnClickMe();
    void OnLoseFocus();
    void SetTerm(const std::string& term);
    void AddClickListener(std::function<void()> action);
    void RemoveClickListener();
    void SetRedDot(bool isShow);
    bool IsFocus() const { return _isFocus; }

    static void Fields(HomeBehaviourItem& c, engine::TemplateFieldVisitor& v);

private:
    bool _isFocus = false;
    bool _lit = false;
};

}  // namespace game
