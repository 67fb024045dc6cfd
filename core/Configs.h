#pragma once
// Registers the 14 config table builders, in the order the file writes them.
#include <functional>
#include <string_view>
#include <vector>

#include "core/ConfigLoader.h"
#include "core/config/ConfigTable.h"

namespace game {

// What the config writer and the tests need to know of one table.
struct ConfigTableInfo {
    std::string_view Key;
    ConfigCreateFunc Create;
    std::vector<ConfigFieldInfo> Fields;
    std::function<void()> Clear;  // back to "never built"
    std::function<bool()> IsBuilt;
    std::function<size_t()> RowCount;  // 0 when never built
};

class Configs {
public:
    // Registers every builder with ConfigLoader::Add. Runs once per run; later calls do nothing, so a
    // second start-up path cannot trip over keys that are already registered.
    static void Init();
    // The tables in registration order.
    static const std::vector<ConfigTableInfo>& Tables();
    static const ConfigTableInfo* Find(std::string_view key);
    // Forgets every built table (tests load several files in one run).
    static void ClearTables();

private:
    static inline bool _isInit = false;
};

}  // namespace game
