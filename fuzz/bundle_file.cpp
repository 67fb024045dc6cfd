// Any bytes given to the bundle reader either open or are refused, from a file (header and table checked,
// assets on first read) and from memory (checked whole); a bundle that opens reads every entry or refuses
// it, and its entries written out again make a bundle that opens and decodes.
#include <sys/mman.h>
#include <unistd.h>
#include <xxhash.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/BundleFile.h"

namespace {

uint32_t U32At(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(s[at + i])) << (8 * i);
    return v;
}

// Most inputs fail the table's checksum at once; reseal it so that the table checks behind it are reached.
void ResealTable(std::string& bytes) {
    if (bytes.size() < engine::BundleFile::kHeaderBytes || bytes.compare(0, 8, "WSBUNDLE") != 0) return;
    const uint32_t table = U32At(bytes, 12);
    if (table > bytes.size() - engine::BundleFile::kHeaderBytes) return;
    const uint64_t h = XXH3_64bits(bytes.data() + 24, 8 + size_t(table));
    for (int i = 0; i < 8; ++i) bytes[16 + i] = static_cast<char>((h >> (8 * i)) & 0xFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    ResealTable(bytes);
    std::string error;
    auto inMemory = engine::BundleFile::FromBytes(bytes, &error);

    const int fd = memfd_create("bundle", MFD_CLOEXEC);
    if (fd < 0) return 0;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    auto file = written ? engine::BundleFile::Open("/proc/self/fd/" + std::to_string(fd), &error) : nullptr;
    ::close(fd);
    // What opens whole from memory opens from a file too.
    if (inMemory && !file) __builtin_trap();
    if (!file) return 0;

    std::vector<engine::BundleFile::Input> inputs;
    bool allRead = true;
    for (const auto& e : file->Entries()) {
        auto d = file->Data(e.path);
        auto m = file->Meta(e.path);
        if (d.has_value() != m.has_value()) __builtin_trap();
        if (d && (d->size() != e.size || m->size() != e.metaSize)) __builtin_trap();
        allRead = allRead && d;
        file->LoadAsset(e.path);
        // The stored ranges, checksum or not, are inside the file: the table's checks promise it.
        if (e.offset + e.size > bytes.size() || e.metaOffset + e.metaSize > bytes.size()) __builtin_trap();
        inputs.push_back(
            {std::string(e.path), e.kind, bytes.substr(e.offset, e.size), bytes.substr(e.metaOffset, e.metaSize)});
    }
    // Every entry checks out exactly when the whole bundle does.
    if (allRead != static_cast<bool>(inMemory)) __builtin_trap();

    // Written out again, the entries make a bundle that opens whole and reaches the decoders.
    auto again = engine::BundleFile::FromBytes(engine::BundleFile::Write(file->Dependencies(), inputs), &error);
    if (!again) __builtin_trap();
    for (const auto& e : again->Entries()) again->LoadAsset(e.path);
    return 0;
}
