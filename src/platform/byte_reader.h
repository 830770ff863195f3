// The byte reader every file reader uses: past the end of the file it yields 26,
// so a reader that runs off a short file sees bytes of value 26 and never fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

constexpr uint8_t PAST_END_BYTE = 26;

class ByteReader {
public:
    explicit ByteReader(std::string bytes) : storage_(std::move(bytes)) {}
    // Reads bytes it does not hold: they must outlive the reader (a record inside a world file
    // being read is not copied to be decoded).
    static ByteReader over(std::string_view bytes) {
        ByteReader reader{std::string()};
        reader.viewed_ = bytes;
        reader.viewing_ = true;
        return reader;
    }
    // Opens a regular file by its DOS-style name, keeping at most `limit` bytes of its start;
    // nothing when it is missing, is a folder or a device, or cannot be read.
    static std::optional<ByteReader> open(const std::string& dosName,
                                          size_t limit = static_cast<size_t>(-1));

    uint8_t readByte() {
        const std::string_view bytes = this->bytes();
        const uint8_t value =
            pos_ < bytes.size() ? static_cast<uint8_t>(bytes[pos_]) : PAST_END_BYTE;
        ++pos_;
        return value;
    }
    // A 16-bit little-endian signed number from two readByte calls.
    int16_t readWord() {
        const uint8_t low = readByte();
        const uint8_t high = readByte();
        return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
    }
    // n bytes from readByte calls.
    std::string readBytes(size_t n);
    void skip(size_t n) { pos_ += n; }
    void seek(size_t pos) { pos_ = pos; }
    size_t position() const { return pos_; }
    size_t length() const { return bytes().size(); }
    bool atEnd() const { return pos_ >= length(); }
    // The bytes read, for a reader that walks them itself (as readByte would, 26 past the end).
    std::string_view bytes() const { return viewing_ ? viewed_ : std::string_view(storage_); }

private:
    std::string storage_;
    std::string_view viewed_;  // the bytes read, when the reader does not hold them
    bool viewing_ = false;
    size_t pos_ = 0;
};

}  // namespace platform
