#pragma once
// The developer's page of debug builds: set the coin count, jump to any main level. Reached only through
// the hidden gesture (DebugInput). A count below 0, a level below 1 or past the ladder's end, or a text that
// is not a whole number changes nothing.
#include <optional>
#include <string>

#include "ui/shell/GamePage.h"

namespace game {

class DebugUI;

class DebugPage : public GamePage {
    ENGINE_COMPONENT(DebugPage)
public:
    void Init() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void AddEvent() override;
    void RemoveEvent() override;
    void PlayInAnimation(Callback callback) override { callback(); }

    // False when the text was refused.
    bool OnCoinChange(const std::string& text);
    bool OnLevelChange(const std::string& text);

    // A whole number, sign allowed, nothing else; none otherwise.
    static std::optional<long long> ParseWhole(const std::string& text);

private:
    void ShowValues();

    DebugUI* _ui = nullptr;
    int _coinListener = -1;
    int _levelListener = -1;
};

}  // namespace game
