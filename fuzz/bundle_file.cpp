// Any bytes given to the bundle reader either parse or are refused; a parsed bundle's entries all read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/BundleFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // Most inputs fail the checksum at once; reseal so the table checks behind it are reached too.
    if (size >= 24 && bytes.compare(0, 8, "WSBUNDLE") == 0) {
        uint64_t h = engine::BundleFile::Hash(std::string_view(bytes).substr(24));
        for (int i = 0; i < 8; ++i) bytes[16 + i] = static_cast<char>((h >> (8 * i)) & 0xFF);
    }
    std::string error;
    auto file = engine::BundleFile::FromBytes(bytes, &error);
    if (!file) return 0;
    size_t total = 0;
    for (const auto& e : file->Entries()) {
        auto d = file->Data(e.path);
        auto m = file->Meta(e.path);
        if (!d || !m) __builtin_trap();
        total += d->size() + m->size();
        file->LoadAsset(e.path);
    }
    if (total > file->FileSize() * 2 + 1) __builtin_trap();
    return 0;
}
