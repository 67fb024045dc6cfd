#pragma once
// Shared helpers of the config tests: building containers byte by byte and a fixture that starts every
// test with no tables built and logging on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ByteArray.h"
#include "core/ConfigMgr.h"
#include "core/ConfigWriter.h"
#include "core/Configs.h"
#include "core/D.h"
#include "engine/base/Log.h"

namespace config_test {

using Bytes = std::vector<uint8_t>;

inline Bytes Ints(std::initializer_list<int> values) {
    game::ByteArray b;
    for (int v : values) b.WriteInt(v);
    return b.Bytes();
}

inline Bytes Entry(std::string_view key, int rowCount, const Bytes& body) {
    game::ByteArray b;
    game::ConfigWriter::WriteEntry(b, key, rowCount, body);
    return b.Bytes();
}

// An entry whose body-length field says `length` whatever the body holds.
inline Bytes RawEntry(std::string_view key, int rowCount, int length, const Bytes& body) {
    game::ByteArray b;
    b.WriteUTF(key);
    b.WriteInt(rowCount);
    b.WriteInt(length);
    b.WriteBytes(body);
    return b.Bytes();
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The chapter table's entry: chapters 1..n with the given level counts, their first levels filled in.
inline Bytes ChapterEntry(std::initializer_list<int> counts) {
    game::ByteArray body;
    int id = 1, first = 1;
    for (int c : counts) {
        body.WriteInt(id++);
        body.WriteInt(first);
        body.WriteInt(c);
        first += c;
    }
    return Entry("chapter", static_cast<int>(counts.size()), body.Bytes());
}

class ConfigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _wasDebug = game::D::IsDebug;
        game::D::IsDebug = true;
        game::Configs::Init();
        game::Configs::ClearTables();
    }
    void TearDown() override {
        game::Configs::ClearTables();
        game::ConfigMgr::SetAssetSource(nullptr);
        game::D::IsDebug = _wasDebug;
    }

    engine::LogCapture _log;

private:
    bool _wasDebug = false;
};

}  // namespace config_test
