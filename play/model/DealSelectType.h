#pragma once
// One step of a free-path selection on the panel.
namespace game {

class LetterData;

enum class DealSelectType : int {
    None = 0,
    Add = 1,
    Remove = 2,
};

struct DealSelectResult {
    DealSelectType Type = DealSelectType::None;
    ::game::LetterData* LetterData = nullptr;
};

}  // namespace game
