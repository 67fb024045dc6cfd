#pragma once
// The guides that point at one button of a play screen: an arrow and a puppy's window above the button, the
// button lifted over the dim backdrop so the finger reaches it, closed when the button is used (the play
// screen's message) or the backdrop is tapped. The prop guides give their prop once and keep the back key off
// while open; the extra-word guide holds the board's drag and gives the board its input back on closing.
#include <string>

#include "core/MessageCmd.h"
#include "core/store/PropsType.h"
#include "engine/object/Object.h"
#include "ui/shell/GamePage.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace game {

class LangText;

struct PointGuideInfo {
    // The button's name in the page manager's named transforms.
    const char* Button;
    const char* Text1;
    const char* Text2;
    // Given once when the guide finds its button; None for no gift.
    PropsType Gift;
    // The play screen's message for a use of the button.
    MessageCmd CloseOn;
    // A prop guide: off the back stack, the back key off while it shows.
    bool PropGuide;
};

class PointGuidePage : public GamePage {
public:
    // The arrow's and the window's rise above the button's middle.
    static constexpr float ArrowRise = 170;
    static constexpr float WindowRise = 265;

    explicit PointGuidePage(const PointGuideInfo& info) : _info(info) {}

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void AddEvent() override;
    void RemoveEvent() override;
    void CloseUI() override;
    void Clear() override;
    void OnDestroy() override;

    const PointGuideInfo& Info() const { return _info; }
    // --- what the guide shows (tests) ---
    engine::Node* Target() const { return _target.GetLive(); }
    engine::RectTransform* Arrow() const { return _arrow; }
    engine::RectTransform* Window() const { return _window; }
    LangText* Text1() const { return _text1; }
    LangText* Text2() const { return _text2; }

protected:
    // The binding's parts; every pointing guide's template has the same four.
    template <class Binding>
    void Bind(Binding* ui) {
        if (!ui) return;
        _window = ui->WindowTrans;
        _arrow = ui->ArrowTrans;
        _text1 = ui->Text1Text;
        _text2 = ui->Text2Text;
    }

private:
    void PointAt(engine::Node& button);
    void OnUsed() { SafeCloseUI(); }
    // Drops the lift and gives back what the guide took (back key, board input); safe to run again.
    void Release();

    const PointGuideInfo& _info;
    engine::RectTransform* _window = nullptr;
    engine::RectTransform* _arrow = nullptr;
    LangText* _text1 = nullptr;
    LangText* _text2 = nullptr;
    engine::Handle<engine::Node> _target;
    bool _subscribed = false;
    bool _backTaken = false;
    bool _inputTaken = false;
};

}  // namespace game
