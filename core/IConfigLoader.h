#pragma once
// Field reader of one config table body. Row builders pass field names for readability; the binary
// reader ignores them and reads strictly in order.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class IConfigLoader {
public:
    virtual ~IConfigLoader() = default;
    virtual bool Next() = 0;
    virtual std::string GetString(std::string_view name) = 0;
    virtual int GetInt(std::string_view name) = 0;
    virtual float GetFloat(std::string_view name) = 0;
    virtual std::vector<int> GetIntArray(std::string_view name) = 0;
    virtual std::vector<float> GetFloatArray(std::string_view name) = 0;
};

}  // namespace game
