// The byte reader every file reader uses: past the end of the file it yields 26,
// so a reader that runs off a short file sees bytes of value 26 and never fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

constexpr uint8_t PAST_END_BYTE = 26;

class ByteReader {
public:
    explicit ByteReader(std::string bytes) : bytes_(std::move(bytes)) {}
    // Opens a regular file by its DOS-style name, keeping at most `limit` bytes of its start;
    // nothing when it is missing, is a folder or a device, or cannot be read.
    static std::optional<ByteReader> open(const std::string& dosName,
                                          size_t limit = static_cast<size_t>(-1));

    uint8_t readByte();
    // A 16-bit little-endian signed number from two readByte calls.
    int16_t readWord();
    // n bytes from readByte calls.
    std::string readBytes(size_t n);
    void skip(size_t n) { pos_ += n; }
    void seek(size_t pos) { pos_ = pos; }
    size_t position() const { return pos_; }
    size_t length() const { return bytes_.size(); }
    bool atEnd() const { return pos_ >= bytes_.size(); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    size_t pos_ = 0;
};

}  // namespace platform
