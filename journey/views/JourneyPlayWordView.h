#pragma once
// A journey answer's row: the word with its hidden letters as "_", turning found with a short pulse, the
// letters a Crumbs find reveals fading in where they belong, and the chrysalis icon of a chrysalis word.
#include <set>
#include <string>

#include "play/views/WordView.h"

namespace game {

class JourneyPlayWordView : public WordView {
    ENGINE_COMPONENT(JourneyPlayWordView)
public:
    void UpdateState(bool isAnim) override;
    void UpdateLetter() override {}
    // The letter at `index` was revealed: faded in (`isAnim`) or shown at once.
    void UpdateCrumbs(int index, bool isAnim);
    // The text of a row while the letters at `fading` fade in: a blank as wide as each of them.
    static std::string FadingText(const BaseWordData& word, const std::set<int>& fading,
                                  const std::function<float(char16_t)>& rate);

    const std::set<int>& FadeIndex() const { return _fadeIndex; }

    void OnDestroy() override;

protected:
    const ColorData* Colors() const override;
    // A restored row was set up found by Init: only a find as it happens pulses and drops the hint mark.
    void UpdateFindAnswer(bool isAnim) override;

private:
    void UpdateFind(bool isAnim);
    void CrumbsAnim(int charIndex);
    void UpdateAllBoxPosition();
    void CustomGenerateWordPosition();

    std::set<int> _fadeIndex;
};

}  // namespace game
