#pragma once
// Little-endian byte stream shared by the config file and the level files: one buffer, one position,
// read and written in place.
//
// Reads that run past the end, and lengths that are negative, malformed or longer than the bytes left,
// throw ByteArrayError before anything is allocated, so damaged or hostile data never drives a big
// allocation. Callers that read outside data catch it and keep their last good state.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ByteArrayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteArray {
public:
    // Empty and growable, for building files.
    ByteArray() = default;
    // A copy of `buff`, positioned at 0.
    explicit ByteArray(std::span<const uint8_t> buff);
    // Takes the bytes over, with no copy.
    explicit ByteArray(std::vector<uint8_t>&& buff) : _stream(std::move(buff)) {}
    explicit ByteArray(std::string_view buff);
    ~ByteArray() { Dispose(); }

    ByteArray(const ByteArray&) = delete;
    ByteArray& operator=(const ByteArray&) = delete;
    ByteArray(ByteArray&&) noexcept = default;
    ByteArray& operator=(ByteArray&&) noexcept = default;

    bool ReadAvailable() const { return _position < _stream.size(); }
    // The whole content, whatever the position.
    std::vector<uint8_t> Bytes() const { return _stream; }

    int32_t ReadInt();
    float ReadFloat();
    // Length as a 7-bit variable-length integer (the level files' form).
    std::string ReadString();
    // The same string's bytes as they are stored (not checked as UTF-8), valid while this array lives and
    // is not written; the same checks of the length and the bytes left as ReadString.
    std::string_view ReadStringBytes();
    // Steps over `count` strings with the checks of ReadStringBytes, and its errors.
    void SkipStrings(size_t count);
    // Length as an int (the config form).
    std::string ReadUTF();
    // Up to `length` bytes; fewer when the data ends first. A negative length throws.
    std::vector<uint8_t> ReadBytes(int length);

    void WriteInt(int32_t value);
    void WriteFloat(float value);
    // 7-bit length form.
    void WriteString(std::string_view value);
    // Int length form.
    void WriteUTF(std::string_view value);
    void WriteBytes(std::span<const uint8_t> bytes);

    size_t Position() const { return _position; }
    void SetPosition(size_t position);
    size_t Length() const { return _stream.size(); }
    // The bytes in place, for readers that step over many fields at once (valid until the array changes).
    const uint8_t* Data() const { return _stream.data(); }
    // Bytes between the position and the end: the ceiling for any length read from the data.
    size_t Remaining() const { return _position < _stream.size() ? _stream.size() - _position : 0; }

    // Once only: frees the buffer; later reads throw, later writes are ignored.
    void Dispose();
    bool IsDisposed() const { return disposedValue; }

private:
    void Need(size_t count, const char* what) const;
    void Put(const uint8_t* data, size_t count);
    uint32_t ReadU32();
    void WriteU32(uint32_t value);
    std::string ReadText(size_t length);
    size_t ReadStringLength();

    std::vector<uint8_t> _stream;
    size_t _position = 0;
    bool disposedValue = false;
};

}  // namespace game
