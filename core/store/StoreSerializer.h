#pragma once
// JSON encoding and decoding of a save root with the save's member rules (StoreJson.h).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/store/StoreJson.h"

namespace game {

class StoreSerializer {
public:
    // Bounds on text read from a save file, checked before anything is parsed.
    static constexpr size_t MaxTextBytes = 4u << 20;
    static constexpr int MaxDepth = 16;
    static constexpr size_t MaxItems = 100'000;

    // `sizeHint`: the size the text is likely to reach (the previous save's), so it is grown once.
    template <class T>
    static std::string Encode(const T& root, size_t sizeHint = 4096) {
        std::string out;
        out.reserve(sizeHint);
        storejson::Writer(out).WriteValue(root);
        return out;
    }

    // Fills `root` (already constructed) from the text. False, with `error` set, when the text is not a
    // save: too large, too deep, not JSON, not an object, or a member of the wrong type or size. `root`
    // may then be half filled and should be dropped. Does not call Init.
    template <class T>
    static bool TryDecode(std::string_view json, T& root, std::string* error = nullptr) {
        auto parsed = ParseBounded(json, error);
        if (!parsed) return false;
        if (parsed->is_null()) return true;
        try {
            storejson::Reader({MaxItems}).ReadValue(*parsed, root);
        } catch (const std::exception& e) {
            if (error) *error = e.what();
            return false;
        }
        return true;
    }

    // Empty or missing text reads as "{}"; anything unreadable gives a new T. Init always runs.
    template <class T>
    static std::unique_ptr<T> Decode(const std::optional<std::string>& json) {
        auto root = std::make_unique<T>();
        std::string_view text = json && !json->empty() ? std::string_view(*json) : std::string_view("{}");
        if (!TryDecode(text, *root)) root = std::make_unique<T>();
        root->Init();
        return root;
    }

private:
    static std::optional<engine::Json> ParseBounded(std::string_view json, std::string* error);
};

}  // namespace game
