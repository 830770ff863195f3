/*
 * Serves bytes from file contents held whole in memory. The position keeps counting beyond the
 * end, so a caller can compare it with the length to tell an overrun.
 */
#include "platform/byte_reader.h"

#include "platform/dos_files.h"

namespace platform {

std::optional<ByteReader> ByteReader::open(const std::string& dosName, size_t limit) {
    auto file = readFilePart(dosName, limit);
    if (!file) return std::nullopt;
    return ByteReader(std::move(file->bytes));
}

uint8_t ByteReader::readByte() {
    const uint8_t value = pos_ < bytes_.size() ? static_cast<uint8_t>(bytes_[pos_]) : PAST_END_BYTE;
    ++pos_;
    return value;
}

int16_t ByteReader::readWord() {
    const uint8_t low = readByte();
    const uint8_t high = readByte();
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

std::string ByteReader::readBytes(size_t n) {
    std::string out;
    out.reserve(n);
    // Needed because append throws when its start lies beyond the end, a position that skip and
    // seek allow.
    if (pos_ < bytes_.size()) out.append(bytes_, pos_, n);
    pos_ += out.size();
    while (out.size() < n) out += static_cast<char>(readByte());
    return out;
}

}  // namespace platform
