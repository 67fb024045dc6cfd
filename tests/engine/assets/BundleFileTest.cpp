/*
 * Checks writing a bundle to bytes, reading it back from memory or disk, and refusing damaged ones
 * with a reason. Most tests start from the small bundle of Sample and alter bytes at known
 * positions; Reseal then recomputes the table checksum, so that the damage reaches the check meant
 * for it. Reading from memory checks the whole bundle at once, while opening a file checks the
 * table first and each asset when it is read. The loading tests also cover the cache of decoded
 * objects and replaceable decoders.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/assets/BundleFile.h"
#include "engine/io/Files.h"

using namespace engine;

namespace {

// The damage tests compute byte positions from the names used here, so a change in the length of
// the dependency or the first path moves them. The explicit length of 3 keeps the leading zero
// byte, which would otherwise end the string.
std::string Sample() {
    return BundleFile::Write({"dep_a.bundle"}, {{"Local/A/one.bytes", AssetKind::Bytes, std::string("\0\1\2", 3), ""},
                                                {"Local/A/two.png", AssetKind::Sprite, "PNGDATA", "{\"w\":4}"}});
}

// Writes the lowest byte first: 1 << 40 puts a 1 in the sixth byte and zeros in the others.
void PutU64(std::string& s, size_t at, uint64_t v) {
    for (int i = 0; i < 8; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t U32At(const std::string& s, size_t at) {
    uint32_t v = 0;
    // Going through uint8_t first stops a byte of 0x80 or more from being sign-extended and
    // setting the higher bits.
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(s[at + i])) << (8 * i);
    return v;
}

// Re-seals the table's checksum so a test reaches the checks behind it.
std::string Reseal(std::string s) {
    // The checksum at byte 16 covers the 8 bytes from 24 to 31 and the table behind them, whose
    // size stands at byte 12. When a test makes that size larger than the file, substr stops at
    // the end instead of failing.
    PutU64(s, 16, BundleFile::Hash(std::string_view(s).substr(24, 8 + U32At(s, 12))));
    return s;
}

// A bundle written to a file of its own, removed with the fixture.
struct OnDisk {
    std::filesystem::path path;
    explicit OnDisk(const std::string& bytes) {
        // The process id keeps parallel runs apart, but two objects alive in one process would
        // share the path, so a test must finish with one before it makes the next.
        path = std::filesystem::temp_directory_path() / ("ws_bundle_test_" + std::to_string(::getpid()) + ".bundle");
        Files::WriteAll(path.string(), bytes);
    }
    ~OnDisk() {
        std::error_code ec;
        // The error_code form does not throw on failure, which matters in a destructor.
        std::filesystem::remove(path, ec);
    }
};

}  // namespace

TEST(BundleFile, RoundTripKeepsEntriesKindsMetaAndDependencies) {
    std::string error;
    auto file = BundleFile::FromBytes(Sample(), &error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->Dependencies(), std::vector<std::string>{"dep_a.bundle"});
    ASSERT_EQ(file->Entries().size(), 2u);
    EXPECT_EQ(*file->Data("Local/A/one.bytes"), std::string("\0\1\2", 3));
    EXPECT_EQ(file->Find("Local/A/two.png")->kind, AssetKind::Sprite);
    EXPECT_EQ(*file->Meta("Local/A/two.png"), "{\"w\":4}");
    EXPECT_FALSE(file->Data("Local/A/none.bytes"));
    EXPECT_FALSE(file->Data("local/a/one.bytes")) << "asset paths compare exactly";
}

TEST(BundleFile, LoadAssetSharesOneDecodedObjectUntilUnloaded) {
    auto file = BundleFile::FromBytes(Sample());
    ASSERT_TRUE(file);
    auto a = file->LoadAsset("Local/A/one.bytes");
    auto b = file->LoadAsset("Local/A/one.bytes");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    auto text = std::dynamic_pointer_cast<TextAsset>(a);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Bytes().size(), 3u);
    EXPECT_EQ(a->Name(), "one");
    file->UnloadAssets();
    // The variable a still holds the old object, so the new one cannot get the same address and
    // the comparison is meaningful.
    EXPECT_NE(file->LoadAsset("Local/A/one.bytes"), a);
}

TEST(BundleFile, DamagedFilesAreRefusedWithAReason) {
    const std::string good = Sample();
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", ""});
    // 20 bytes stop inside the checksum, which takes bytes 16 to 23.
    cases.push_back({"header only", good.substr(0, 20)});
    cases.push_back({"truncated", good.substr(0, good.size() - 1)});
    {
        std::string s = good;
        s[0] = 'X';
        cases.push_back({"bad magic", s});
    }
    {
        std::string s = good;
        // The byte lies in the asset data, outside the table, so the table checksum still matches
        // and only the asset's own can find it.
        s[s.size() - 1] ^= 0x55;
        cases.push_back({"flipped data byte", s});
    }
    {
        std::string s = good;
        s[8] = 9;
        cases.push_back({"unknown version", Reseal(s)});
    }
    {
        std::string s = good;
        // Both low bytes set make a size of at least 65535, far more than this small bundle holds.
        s[12] = static_cast<char>(0xFF);  // table size low byte
        s[13] = static_cast<char>(0xFF);
        cases.push_back({"table beyond the file", Reseal(s)});
    }
    {
        std::string s = good;
        // The table starts at 32 with a two-byte length, so 34 is the first letter of the name.
        s[32 + 2] ^= 0x01;  // a letter of the dependency's name, checksum left as it was
        cases.push_back({"flipped table byte", s});
    }
    {
        std::string s = good;
        s[28] = static_cast<char>(0xFF);  // entry count low byte
        s[29] = static_cast<char>(0xFF);
        cases.push_back({"entry count beyond the file", Reseal(s)});
    }
    {
        // First entry's data offset: after deps (2+12) and the path (2+17) and kind (1).
        std::string s = good;
        // Comes to 66, the first byte of the eight that hold the offset.
        size_t at = 32 + 2 + 12 + 2 + 17 + 1;
        PutU64(s, at, 1ull << 40);
        cases.push_back({"offset outside the file", Reseal(s)});
    }
    {
        std::string s = good;
        size_t at = 32 + 2 + 12 + 2 + 17 + 1 + 8;
        // Added to any offset but zero, this size wraps around to the offset less one, so a check
        // that merely adds the two would find the end inside the file.
        PutU64(s, at, ~0ull);
        cases.push_back({"size overflowing the offset", Reseal(s)});
    }
    {
        std::string s = good;
        // Comes to 65, the kind byte between the path and the offset.
        size_t at = 32 + 2 + 12 + 2 + 17;
        s[at] = 42;
        cases.push_back({"unknown asset kind", Reseal(s)});
    }
    // Write accepts the same path twice; it is the reader that must refuse it.
    cases.push_back({"duplicate path", BundleFile::Write({}, {{"Local/A/x", AssetKind::Bytes, "1", ""},
                                                              {"Local/A/x", AssetKind::Bytes, "2", ""}})});
    for (const auto& c : cases) {
        // Fresh for each case, so a reason left from the one before cannot pass for this one.
        std::string error;
        EXPECT_FALSE(BundleFile::FromBytes(c.bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(BundleFile, RegisteredDecoderMakesTypedAssetsAndBadDataGivesNull) {
    struct Clip : Asset {
        Clip(std::string p, size_t n) : Asset(std::move(p), AssetKind::AudioClip), samples(n) {}
        size_t samples;
    };
    // The registration outlives this test's bundle, so the Reset below is needed to keep it from
    // other tests. The decoder is chosen by the kind stored with the entry, and returning null
    // means the data cannot be used.
    AssetDecoders::Register(AssetKind::AudioClip, [](const AssetSource& s) -> std::shared_ptr<Asset> {
        if (s.data.substr(0, 4) != "RIFF") return nullptr;
        return std::make_shared<Clip>(std::string(s.path), s.data.size());
    });
    auto file = BundleFile::FromBytes(BundleFile::Write(
        {}, {{"Local/Sound/a.wav", AssetKind::AudioClip, "RIFF1234", ""},
             {"Local/Sound/b.wav", AssetKind::AudioClip, "junk", ""}}));
    ASSERT_TRUE(file);
    auto clip = std::dynamic_pointer_cast<Clip>(file->LoadAsset("Local/Sound/a.wav"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples, 8u);
    EXPECT_FALSE(file->LoadAsset("Local/Sound/b.wav"));
    AssetDecoders::Reset(AssetKind::AudioClip);
    // The earlier failure was not remembered: with the default decoder back, the same entry loads
    // as a plain TextAsset.
    EXPECT_TRUE(std::dynamic_pointer_cast<TextAsset>(file->LoadAsset("Local/Sound/b.wav")));
}

TEST(AssetKindForPath, ByExtension) {
    struct Case {
        const char* path;
        AssetKind kind;
    } cases[] = {{"Local/Config/Excel/config.bytes", AssetKind::Bytes},
                 {"Local/UI/Home/Prefab/HomeUI.prefab", AssetKind::Template},
                 {"Local/Sprite/Common/icon_coin.png", AssetKind::Sprite},
                 {"Local/Sprite/Common.spriteatlas", AssetKind::Atlas},
                 {"Local/Sound/Click.WAV", AssetKind::AudioClip},
                 {"Remote/Config/Dictionary/a/b.asset", AssetKind::Settings},
                 {"Local/Locale/en-US.json", AssetKind::Settings},
                 {"Local/Text/readme.txt", AssetKind::Text},
                 {"Local/odd.dir/noext", AssetKind::Bytes}};
    for (const auto& c : cases) EXPECT_EQ(AssetKindForPath(c.path), c.kind) << c.path;
}

TEST(BundleFile, OpenChecksTheTableAndEachAssetWhenItIsRead) {
    std::string bytes = Sample();
    // Parsed while still intact, to learn where the first asset's bytes lie.
    auto whole = BundleFile::FromBytes(bytes);
    ASSERT_TRUE(whole && whole->Find("Local/A/one.bytes"));
    const size_t at = whole->Find("Local/A/one.bytes")->offset;
    bytes[at] ^= 0x40;  // the first asset's bytes, behind a table that still checks out

    {
        OnDisk disk(bytes);
        std::string error;
        auto file = BundleFile::Open(disk.path.string(), &error);
        ASSERT_TRUE(file) << "the table is sound: " << error;
        EXPECT_EQ(file->FileSize(), bytes.size());
        EXPECT_FALSE(file->LoadAsset("Local/A/one.bytes", &error));
        EXPECT_EQ(error, "asset checksum mismatch");
        error.clear();
        EXPECT_FALSE(file->Data("Local/A/one.bytes", &error));
        EXPECT_FALSE(error.empty());
        // One damaged asset fails the whole check, though the other can still be read below.
        EXPECT_FALSE(file->VerifyAll());
        EXPECT_EQ(*file->Meta("Local/A/two.png"), "{\"w\":4}") << "the other asset reads";
        EXPECT_TRUE(file->LoadAsset("Local/A/two.png"));
    }
    std::string error;
    EXPECT_FALSE(BundleFile::FromBytes(bytes, &error)) << "in memory the bundle is checked whole";
    EXPECT_EQ(error, "asset checksum mismatch");

    std::string table = Sample();
    // Changes the dependency's name without resealing, so here the table itself fails and Open
    // gives nothing.
    table[32 + 2] ^= 0x01;
    OnDisk disk(table);
    EXPECT_FALSE(BundleFile::Open(disk.path.string(), &error));
    EXPECT_EQ(error, "bundle checksum mismatch");
    EXPECT_FALSE(BundleFile::Open(disk.path.string() + ".none", &error));
}

TEST(BundleFile, ReopeningTheSameUnchangedFileTakesTheKnownTableAndAChangedFileIsReadAgain) {
    OnDisk disk(Sample());
    auto first = BundleFile::Open(disk.path.string());
    ASSERT_TRUE(first);
    // Shared ownership keeps the table alive after the file object is let go, ready to be offered
    // to the next Open.
    std::shared_ptr<const BundleFile::Table> table = first->SharedTable();
    first.reset();

    auto again = BundleFile::Open(disk.path.string(), nullptr, table);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->SharedTable(), table) << "unchanged: nothing read";
    EXPECT_EQ(*again->Data("Local/A/one.bytes"), std::string("\0\1\2", 3));
    EXPECT_EQ(again->Dependencies(), std::vector<std::string>{"dep_a.bundle"});
    again.reset();

    // Another bundle in its place (a new download): its own table, not the one known.
    const std::string other = BundleFile::Write({}, {{"Local/B/b.bytes", AssetKind::Bytes, "bee", ""}});
    ASSERT_TRUE(Files::WriteAll(disk.path.string(), other));
    auto replaced = BundleFile::Open(disk.path.string(), nullptr, table);
    ASSERT_TRUE(replaced);
    // The offered table is only a hint: once the file differs, its old entries must not answer for
    // the new contents.
    EXPECT_NE(replaced->SharedTable(), table);
    EXPECT_FALSE(replaced->Contains("Local/A/one.bytes"));
    EXPECT_EQ(*replaced->Data("Local/B/b.bytes"), "bee");

    // Damage put in later is found: a changed file's table is checked again.
    std::string damaged = Sample() + "pad";
    // The table offered below is an intact one, so the mismatch can only come from reading the
    // file again. The three added bytes also make the file longer than the bundle that table came
    // from.
    damaged[32 + 2] ^= 0x01;
    ASSERT_TRUE(Files::WriteAll(disk.path.string(), damaged));
    std::string error;
    EXPECT_FALSE(BundleFile::Open(disk.path.string(), &error, table));
    EXPECT_EQ(error, "bundle checksum mismatch");
}
