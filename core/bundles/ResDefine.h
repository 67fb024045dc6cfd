#pragma once
// Fixed asset tables: page binding name -> page template path. Paths beginning with "UI" are built-in
// resources; the others are asset paths in the bundles.
#include <string>
#include <utility>
#include <vector>

namespace game {

class ResDefine {
public:
    // In the table's own order.
    static const std::vector<std::pair<std::string, std::string>>& UIAssetRows();
    // The template path of a binding name; empty for a name not in the table.
    static const std::string& UIAssets(const std::string& bindingName);
};

}  // namespace game
