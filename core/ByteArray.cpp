/*
 * Reads and writes little-endian numbers and length-prefixed strings at one shared position in one
 * buffer. The general read paths check the bytes left before they move the position, and short
 * strings take a fast path that does its own check and falls back to the general one. Writes
 * overwrite in place and grow the buffer at its end. Strings have two length forms, a
 * variable-length one and a plain int, so a string must be read back with the partner of the call
 * that wrote it.
 */
#include "core/ByteArray.h"

#include <fmt/format.h>
#include <utf8cpp/utf8.h>

#include <bit>
#include <climits>
#include <cstring>
#include <iterator>

namespace game {

namespace {
// Eight bytes at a time: level files are almost all short ASCII words.
bool IsAscii(const uint8_t* p, size_t n) {
    uint64_t any = 0;
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t v;
        // The copy allows a load from an address that isn't aligned to 8 bytes.
        std::memcpy(&v, p, 8);
        any |= v;
    }
    for (; n > 0; ++p, --n) any |= *p;
    // The mask holds the top bit of each of the eight bytes. The tail loop merges its bytes into
    // the lowest one, which the same mask covers.
    return (any & 0x8080808080808080ULL) == 0;
}
}  // namespace

ByteArray::ByteArray(std::span<const uint8_t> buff) : _stream(buff.begin(), buff.end()) {}

ByteArray::ByteArray(std::string_view buff)
    : _stream(reinterpret_cast<const uint8_t*>(buff.data()),
              reinterpret_cast<const uint8_t*>(buff.data()) + buff.size()) {}

void ByteArray::Need(size_t count, const char* what) const {
    // Tested ahead of the count, so even a request for 0 bytes throws once the array is disposed.
    if (disposedValue) throw ByteArrayError(fmt::format("read of {} from a disposed byte array", what));
    // Compares with what is left instead of adding to the position, a sum that a huge count could
    // wrap around.
    if (count > Remaining()) {
        throw ByteArrayError(
            fmt::format("end of data: {} needs {} bytes at {}, {} left", what, count, _position, Remaining()));
    }
}

uint32_t ByteArray::ReadU32() {
    Need(4, "int");
    const uint8_t* p = _stream.data() + _position;
    _position += 4;
    // Assembled by shifts, so the result doesn't depend on the machine's byte order: 01 02 00 00
    // gives 1 + 2 * 256 = 513.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

int32_t ByteArray::ReadInt() {
    return static_cast<int32_t>(ReadU32());
}

float ByteArray::ReadFloat() {
    return std::bit_cast<float>(ReadU32());
}

std::string ByteArray::ReadText(size_t length) {
    Need(length, "string");
    auto begin = _stream.begin() + static_cast<std::ptrdiff_t>(_position);
    auto end = begin + static_cast<std::ptrdiff_t>(length);
    _position += length;
    // The position has already moved past the text, so its start lies `length` bytes back.
    const char* first = reinterpret_cast<const char*>(_stream.data()) + (_position - length);
    // Broken UTF-8 reads as U+FFFD so later text handling only ever sees valid text. Valid text, which is
    // all text of a sound file, is checked in one pass over the bytes and copied as it is.
    if (IsAscii(reinterpret_cast<const uint8_t*>(first), length) ||
        utf8::find_invalid(first, first + length) == first + length)
        return std::string(first, length);
    std::string text;
    // Only a starting size: U+FFFD takes three bytes, so the repaired text can be longer than the
    // stored one. The position still advances by the stored length.
    text.reserve(length);
    utf8::replace_invalid(begin, end, std::back_inserter(text));
    return text;
}

std::string ByteArray::ReadString() {
    // The common case in one step: a length under 128 in one byte, then that many ASCII bytes.
    if (!disposedValue && _position < _stream.size()) {
        const uint8_t* p = _stream.data() + _position;
        const size_t n = p[0];
        // Strictly less, because the length byte itself takes one of the bytes left: with 5 left,
        // a length of 4 fits and 5 doesn't. On a miss the position hasn't moved, so the general
        // path starts again at the length byte.
        if (n < 0x80 && n < _stream.size() - _position && IsAscii(p + 1, n)) {
            _position += 1 + n;
            return std::string(reinterpret_cast<const char*>(p + 1), n);
        }
    }
    return ReadText(ReadStringLength());
}

size_t ByteArray::ReadStringLength() {
    uint32_t length = 0;
    // Each byte gives seven bits, lowest group first, and its top bit says that another follows:
    // AC 02 is 44 + (2 << 7) = 300. The loop has no bound of its own; the fifth-byte check ends
    // it, since a continuation bit there is already above 0x0F.
    for (int i = 0;; ++i) {
        Need(1, "string length");
        uint8_t b = _stream[_position++];
        // The fifth byte carries the top four bits only.
        if (i == 4 && b > 0x0F) throw ByteArrayError("malformed 7-bit string length");
        length |= uint32_t(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    // Five bytes can carry a full 32-bit value, so anything above INT32_MAX is refused here as a
    // negative length.
    if (length > uint32_t(INT32_MAX)) throw ByteArrayError(fmt::format("negative string length {}", int32_t(length)));
    return length;
}

void ByteArray::SkipStrings(size_t count) {
    // Short strings, the common case, in a tight loop; anything else (a long length, the end of the data)
    // goes through ReadStringBytes, which reads or fails it as it would.
    if (!disposedValue) {
        const uint8_t* data = _stream.data();
        const size_t size = _stream.size();
        size_t pos = _position;
        for (; count > 0 && pos < size; --count) {
            const size_t n = data[pos];
            if (n >= 0x80 || n >= size - pos) break;
            pos += 1 + n;
        }
        // Stored before the slow loop, which resumes at the string that stopped the fast one, with
        // `count` holding the strings still to skip.
        _position = pos;
    }
    for (; count > 0; --count) ReadStringBytes();
}

std::string_view ByteArray::ReadStringBytes() {
    // The common case in one step, as in ReadString.
    if (!disposedValue && _position < _stream.size()) {
        const uint8_t* p = _stream.data() + _position;
        const size_t n = p[0];
        if (n < 0x80 && n < _stream.size() - _position) {
            _position += 1 + n;
            return {reinterpret_cast<const char*>(p + 1), n};
        }
    }
    const size_t length = ReadStringLength();
    Need(length, "string");
    _position += length;
    return {reinterpret_cast<const char*>(_stream.data()) + (_position - length), length};
}

std::string ByteArray::ReadUTF() {
    int32_t length = ReadInt();
    if (length < 0) throw ByteArrayError(fmt::format("negative string length {}", length));
    return ReadText(static_cast<size_t>(length));
}

std::vector<uint8_t> ByteArray::ReadBytes(int length) {
    if (length < 0) throw ByteArrayError(fmt::format("negative byte count {}", length));
    // Asks for no bytes, so it fails only on a disposed array; running short of data is handled by
    // the minimum below.
    Need(0, "bytes");
    size_t count = std::min(static_cast<size_t>(length), Remaining());
    auto begin = _stream.begin() + static_cast<std::ptrdiff_t>(_position);
    _position += count;
    return {begin, begin + static_cast<std::ptrdiff_t>(count)};
}

void ByteArray::Put(const uint8_t* data, size_t count) {
    if (disposedValue || count == 0) return;
    // Grows only by the part that passes the end: 4 bytes written at position 2 of a 4-byte stream
    // replace two and add two, for a length of 6.
    if (_position + count > _stream.size()) _stream.resize(_position + count);
    std::memcpy(_stream.data() + _position, data, count);
    _position += count;
}

void ByteArray::WriteU32(uint32_t value) {
    const uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    Put(b, 4);
}

void ByteArray::WriteInt(int32_t value) {
    WriteU32(static_cast<uint32_t>(value));
}

void ByteArray::WriteFloat(float value) {
    WriteU32(std::bit_cast<uint32_t>(value));
}

void ByteArray::WriteString(std::string_view value) {
    if (value.size() > size_t(INT32_MAX)) throw ByteArrayError("string too long to write");
    uint32_t length = static_cast<uint32_t>(value.size());
    uint8_t prefix[5];
    size_t n = 0;
    // The body runs at least once, so an empty string still gets its single 0 length byte. 300
    // becomes AC 02, as ReadStringLength expects, and 32 bits in groups of seven need at most the
    // five bytes of `prefix`.
    do {
        uint8_t b = length & 0x7F;
        length >>= 7;
        if (length != 0) b |= 0x80;
        prefix[n++] = b;
    } while (length != 0);
    Put(prefix, n);
    Put(reinterpret_cast<const uint8_t*>(value.data()), value.size());
}

void ByteArray::WriteUTF(std::string_view value) {
    if (value.size() > size_t(INT32_MAX)) throw ByteArrayError("string too long to write");
    WriteInt(static_cast<int32_t>(value.size()));
    Put(reinterpret_cast<const uint8_t*>(value.data()), value.size());
}

void ByteArray::WriteBytes(std::span<const uint8_t> bytes) {
    Put(bytes.data(), bytes.size());
}

void ByteArray::SetPosition(size_t position) {
    // Clamped to the end, so a later write appends there and can't leave a gap of zeros.
    _position = std::min(position, _stream.size());
}

void ByteArray::Dispose() {
    if (disposedValue) return;
    disposedValue = true;
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(_stream);
    _position = 0;
}

}  // namespace game
