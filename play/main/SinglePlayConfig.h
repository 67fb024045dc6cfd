#pragma once
// One main level's description, as the level files hold it and as the save keeps a copy of it.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

namespace game {

class SinglePlayConfig {
public:
    std::string id;
    int row = 0;
    int col = 0;
    int difficult = 0;
    std::string letters;
    std::string title;
    std::vector<std::string> answers;
    std::vector<std::string> extras;
    std::vector<std::string> bonus;

    // Cell ids are row * 100 + column, so a board never reaches column 100.
    static constexpr int MaxCol = 100;

    // Copies every field. The lists are copied too: a change to a saved copy never reaches the ladder's record.
    void CopyConfig(const SinglePlayConfig& config);

    // Level descriptions come from files and saves: a record is usable only when its shape can build a board.
    // 0 < col < 100, row > 0, letters of exactly row * col UTF-16 code units, no repeated answer.
    bool IsValid(std::string* why = nullptr) const;
    // The same rule for a record not built yet (the level file reader checks every record this way).
    static bool IsValidShape(int row, int col, std::string_view letters, std::span<const std::string_view> answers);

    // Stored member names, in file order, for the save's copy.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("id", self.id);
        v("row", self.row);
        v("col", self.col);
        v("difficult", self.difficult);
        v("letters", self.letters);
        v("title", self.title);
        v("answers", self.answers);
        v("extras", self.extras);
        v("bonus", self.bonus);
    }
};

using SinglePlayConfigPtr = std::shared_ptr<SinglePlayConfig>;

// Plain JSON with the same member names. Absent members keep their values; a member of the wrong type
// throws, like any nlohmann conversion. Whoever reads a saved copy checks IsValid before building from it.
void to_json(engine::Json& json, const SinglePlayConfig& config);
void from_json(const engine::Json& json, SinglePlayConfig& config);

}  // namespace game
