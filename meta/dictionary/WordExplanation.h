#pragma once
// One numbered definition line of a dictionary page. Definitions come from outside (stored files, the word
// service), so they are shown as plain text: markup in them is never read as rich text.
#include <string>

#include "engine/object/Component.h"

namespace engine {
class Text;
}

namespace game {

class WordExplanation : public engine::Component {
    ENGINE_COMPONENT(WordExplanation)
public:
    engine::Text* textExplanation = nullptr;

    void Awake() override;
    void SetExplanation(const std::string& text);
    const std::string& Explanation() const;
};

}  // namespace game
