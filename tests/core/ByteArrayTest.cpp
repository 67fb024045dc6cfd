/*
 * Pins down the byte format of ByteArray and the rules of its cursor. Most tests write values or
 * start from literal bytes, then read them back through the single position that reads and writes
 * share. The rest cover cut or absurd lengths, where the string and number readers throw
 * ByteArrayError, and the state after Dispose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/ByteArray.h"

using game::ByteArray;
using game::ByteArrayError;
using Bytes = std::vector<uint8_t>;

namespace {

struct EncodingCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*write)(ByteArray&);
    Bytes expected;
};

}  // namespace

TEST(ByteArray, WritesLittleEndianEncodings) {
    const EncodingCase cases[] = {
        {"int 1", [](ByteArray& b) { b.WriteInt(1); }, {0x01, 0x00, 0x00, 0x00}},
        {"int -2", [](ByteArray& b) { b.WriteInt(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"int max", [](ByteArray& b) { b.WriteInt(INT32_MAX); }, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"float 1", [](ByteArray& b) { b.WriteFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"7-bit empty", [](ByteArray& b) { b.WriteString(""); }, {0x00}},
        {"7-bit ab", [](ByteArray& b) { b.WriteString("ab"); }, {0x02, 'a', 'b'}},
        {"int-length ab", [](ByteArray& b) { b.WriteUTF("ab"); }, {0x02, 0x00, 0x00, 0x00, 'a', 'b'}},
        {"utf-8 is bytes", [](ByteArray& b) { b.WriteString("\xC3\xA9"); }, {0x02, 0xC3, 0xA9}},
    };
    for (const auto& c : cases) {
        ByteArray b;
        c.write(b);
        EXPECT_EQ(b.Bytes(), c.expected) << c.name;
    }
}

// 200 does not fit in seven bits. Its low seven, 0x48, go first with the continue bit set, giving
// 0xC8; then 200 >> 7 = 1 follows. Two prefix bytes and 200 letters make 202.
TEST(ByteArray, SevenBitLengthUsesTwoBytesAt200) {
    const std::string text(200, 'x');
    ByteArray w;
    w.WriteString(text);
    Bytes bytes = w.Bytes();
    ASSERT_EQ(bytes.size(), 202u);
    EXPECT_EQ(bytes[0], 0xC8);
    EXPECT_EQ(bytes[1], 0x01);

    ByteArray r(bytes);
    EXPECT_EQ(r.ReadString(), text);
    EXPECT_FALSE(r.ReadAvailable());
}

TEST(ByteArray, RoundTripsMixedValues) {
    // Two 7-bit groups reach only 16383, so 20000 needs a third.
    const std::string longText(20000, 'q');  // three-byte 7-bit prefix
    ByteArray w;
    w.WriteInt(INT32_MIN);
    w.WriteFloat(-0.375f);
    w.WriteString("Grüße");
    w.WriteUTF("");
    w.WriteUTF("cat");
    w.WriteString(longText);
    // Reads back as 7 only if the long string before it consumed exactly its own bytes.
    w.WriteInt(7);

    ByteArray r(w.Bytes());
    EXPECT_EQ(r.ReadInt(), INT32_MIN);
    EXPECT_EQ(r.ReadFloat(), -0.375f);
    EXPECT_EQ(r.ReadString(), "Grüße");
    EXPECT_EQ(r.ReadUTF(), "");
    EXPECT_EQ(r.ReadUTF(), "cat");
    EXPECT_EQ(r.ReadString(), longText);
    EXPECT_TRUE(r.ReadAvailable());
    EXPECT_EQ(r.ReadInt(), 7);
    EXPECT_FALSE(r.ReadAvailable());
}

TEST(ByteArray, ConstructorCopiesAndStartsAtZero) {
    Bytes source = {0x05, 0x00, 0x00, 0x00};
    ByteArray b(source);
    // Changed after construction: reading 5 below, and not 9, shows that the array holds its own
    // copy.
    source[0] = 0x09;
    EXPECT_EQ(b.Position(), 0u);
    EXPECT_EQ(b.ReadInt(), 5);
    // Bytes is the whole content, not what is left.
    EXPECT_EQ(b.Bytes(), (Bytes{0x05, 0x00, 0x00, 0x00}));

    // The explicit length is needed because the text holds zero bytes; taken as a C string it
    // would end after the first byte.
    ByteArray fromText(std::string_view("\x03\x00\x00\x00", 4));
    EXPECT_EQ(fromText.ReadInt(), 3);
}

TEST(ByteArray, ReadingPastTheEndThrows) {
    struct Case {
        const char* name;
        Bytes data;
        void (*read)(ByteArray&);
    };
    const Case cases[] = {
        {"int from 3 bytes", {1, 2, 3}, [](ByteArray& b) { b.ReadInt(); }},
        {"float from empty", {}, [](ByteArray& b) { b.ReadFloat(); }},
        {"int-length prefix cut", {1, 0}, [](ByteArray& b) { b.ReadUTF(); }},
        {"int-length body cut", {5, 0, 0, 0, 'a', 'b'}, [](ByteArray& b) { b.ReadUTF(); }},
        {"7-bit prefix cut", {0x80}, [](ByteArray& b) { b.ReadString(); }},
        {"7-bit body cut", {3, 'a'}, [](ByteArray& b) { b.ReadString(); }},
        {"7-bit from empty", {}, [](ByteArray& b) { b.ReadString(); }},
    };
    for (const auto& c : cases) {
        // A new array for each case, so every read starts at position 0.
        ByteArray b(c.data);
        EXPECT_THROW(c.read(b), ByteArrayError) << c.name;
    }
}

TEST(ByteArray, HostileLengthsAreRejectedBeforeAllocating) {
    // Lengths near the int limits on a tiny buffer: a reader that allocated first would try for gigabytes
    // (AddressSanitizer reports that as a failure), so these also guard the order of check and allocation.
    struct Case {
        const char* name;
        Bytes data;
        void (*read)(ByteArray&);
    };
    // In the 7-bit cases, four 0xFF bytes give 28 set bits; a fifth byte of 0x07 completes
    // INT32_MAX, while 0x0F sets the sign bit too and gives -1. Five groups already cover 32 bits,
    // so a prefix that goes on to a sixth byte is refused.
    const Case cases[] = {
        {"int length max", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}, [](ByteArray& b) { b.ReadUTF(); }},
        {"int length negative", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, [](ByteArray& b) { b.ReadUTF(); }},
        {"int length min", {0x00, 0x00, 0x00, 0x80}, [](ByteArray& b) { b.ReadUTF(); }},
        {"7-bit length max", {0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'}, [](ByteArray& b) { b.ReadString(); }},
        {"7-bit length negative", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, [](ByteArray& b) { b.ReadString(); }},
        {"7-bit six bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, [](ByteArray& b) { b.ReadString(); }},
        {"negative byte count", {1, 2}, [](ByteArray& b) { b.ReadBytes(-1); }},
    };
    for (const auto& c : cases) {
        ByteArray b(c.data);
        EXPECT_THROW(c.read(b), ByteArrayError) << c.name;
    }
}

TEST(ByteArray, ReadBytesStopsAtTheEnd) {
    ByteArray b(Bytes{1, 2, 3, 4, 5});
    EXPECT_EQ(b.ReadBytes(2), (Bytes{1, 2}));
    // Unlike the other readers, ReadBytes shortens a count that is too large: only three bytes are
    // left of the 100 asked for.
    EXPECT_EQ(b.ReadBytes(100), (Bytes{3, 4, 5}));
    // The position is 5 here, so adding INT32_MAX to it in a 32-bit int would overflow; the count
    // still has to come out as zero bytes left.
    EXPECT_EQ(b.ReadBytes(INT32_MAX), Bytes{});
    EXPECT_EQ(b.ReadBytes(0), Bytes{});
}

TEST(ByteArray, BrokenUtf8ReadsAsReplacementCharacter) {
    // The length counts stored bytes, so 3 covers the bad one. 0xFF never occurs in valid UTF-8
    // and turns into the three bytes of U+FFFD, which makes the result five bytes long.
    ByteArray b(Bytes{0x03, 'a', 0xFF, 'b'});
    // The expected text is split in two because b is a hex digit and would otherwise be read as
    // part of the last escape.
    EXPECT_EQ(b.ReadString(),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(ByteArray, WritesOverwriteAtThePositionAndGrow) {
    ByteArray b(Bytes{1, 0, 0, 0, 2, 0, 0, 0});
    EXPECT_EQ(b.ReadInt(), 1);
    // The read left the position at 4, so 9 replaces the stored 2, and 10 goes past the old end
    // and grows the array from 8 to 12 bytes.
    b.WriteInt(9);
    b.WriteInt(10);
    EXPECT_EQ(b.Length(), 12u);
    b.SetPosition(0);
    EXPECT_EQ(b.ReadInt(), 1);
    EXPECT_EQ(b.ReadInt(), 9);
    EXPECT_EQ(b.ReadInt(), 10);
}

TEST(ByteArray, DisposeOnceThenReadsFail) {
    ByteArray b(Bytes{1, 0, 0, 0});
    b.Dispose();
    EXPECT_TRUE(b.IsDisposed());
    b.Dispose();  // second call does nothing
    EXPECT_FALSE(b.ReadAvailable());
    EXPECT_TRUE(b.Bytes().empty());
    EXPECT_THROW(b.ReadInt(), ByteArrayError);
    // Writing after Dispose is silently ignored, whereas reading throws.
    b.WriteInt(3);
    EXPECT_TRUE(b.Bytes().empty());
}

TEST(ByteArray, FloatSpecialValuesSurvive) {
    // Includes a negative zero, a subnormal (1e-40) and a value close to the largest float.
    const float values[] = {0.0f, -0.0f, std::numeric_limits<float>::infinity(), 1e-40f, 3.4e38f};
    ByteArray w;
    for (float v : values) w.WriteFloat(v);
    w.WriteFloat(std::numeric_limits<float>::quiet_NaN());
    ByteArray r(w.Bytes());
    for (float v : values) {
        float got = r.ReadFloat();
        EXPECT_EQ(got, v);
        // -0.0f equals 0.0f, so only the sign bit shows whether the negative zero survived.
        EXPECT_EQ(std::signbit(got), std::signbit(v));
    }
    // NaN is unequal even to itself, so it is written apart from the table and tested with isnan.
    EXPECT_TRUE(std::isnan(r.ReadFloat()));
}

// Skipping strings lands where reading them would, and fails where reading them would, with the same error.
TEST(ByteArray, SkippingStringsMatchesReadingThem) {
    struct Case {
        const char* name;
        std::vector<std::string> strings;
        size_t cut;  // bytes dropped from the end
    };
    const Case cases[] = {
        {"short strings", {"A", "", "WORD", "EXTRA"}, 0},
        {"a string past 127 bytes", {"A", std::string(300, 'B'), "C"}, 0},
        {"cut in the last string", {"A", "BCD", "EFGH"}, 2},
        {"cut in a long string's length", {"A", std::string(300, 'B')}, 300},
    };
    for (const Case& c : cases) {
        ByteArray writer;
        for (const auto& s : c.strings) writer.WriteString(s);
        // A marker behind the strings: reading 42 later proves that the skip ended exactly where
        // the last string does.
        writer.WriteInt(42);
        Bytes bytes = writer.Bytes();
        // A cut also drops the four marker bytes, so it counts from the end of the strings. A cut
        // of 2 removes six bytes and leaves EF of EFGH.
        bytes.resize(bytes.size() - std::min(bytes.size(), c.cut + (c.cut ? 4 : 0)));
        ByteArray read{std::span<const uint8_t>(bytes)}, skip{std::span<const uint8_t>(bytes)};
        std::string readError, skipError;
        try {
            for (size_t i = 0; i < c.strings.size(); ++i) read.ReadStringBytes();
        } catch (const ByteArrayError& e) {
            readError = e.what();
        }
        try {
            skip.SkipStrings(c.strings.size());
        } catch (const ByteArrayError& e) {
            skipError = e.what();
        }
        EXPECT_EQ(skipError, readError) << c.name;
        // Checked after a failure too: both ways must stop at the same position, not only give the
        // same message.
        EXPECT_EQ(skip.Position(), read.Position()) << c.name;
        // The marker is there to read only in the cases without a cut.
        if (readError.empty()) {
            EXPECT_EQ(skip.ReadInt(), 42) << c.name;
        }
    }
}
