/*
 * Shows a definition as plain text on a Text component, taken from its own node when none is set;
 * without one, setting does nothing and reading gives an empty string.
 */
#include "meta/dictionary/WordExplanation.h"

#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(WordExplanation);

void WordExplanation::Awake() {
    if (!textExplanation) textExplanation = GetNode()->GetComponent<engine::Text>();
    if (textExplanation) textExplanation->supportRichText = false;
}

void WordExplanation::SetExplanation(const std::string& text) {
    // Text may be set before Awake has run, so the lookup is repeated here.
    if (!textExplanation) Awake();
    if (!textExplanation) return;
    textExplanation->supportRichText = false;
    textExplanation->SetText(text);
}

const std::string& WordExplanation::Explanation() const {
    static const std::string empty;
    return textExplanation ? textExplanation->text : empty;
}

}  // namespace game
