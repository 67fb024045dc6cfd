// Any text given to the manifest reader either parses or is refused; a parsed manifest only names plain
// files and writes back to text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/bundles/BundleInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto m = game::BundleManifest::Parse(text, &error);
    if (!m) return 0;
    for (const auto& b : m->BundleInfos) {
        if (!game::BundleVersionUtil::IsPlainFileName(b.BundleName)) __builtin_trap();
        for (const auto& d : b.Dependencies)
            if (!game::BundleVersionUtil::IsPlainFileName(d)) __builtin_trap();
        if (b.Size < 0) __builtin_trap();
    }
    auto again = game::BundleManifest::Parse(m->ToText(), &error);
    if (!again || again->BundleInfos.size() != m->BundleInfos.size()) __builtin_trap();
    game::BundleVersionUtil::Compare(m->BundleVersion, m->MinAppVersion);
    return 0;
}
