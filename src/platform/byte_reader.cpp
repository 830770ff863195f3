/*
 * Copies what the file still holds in one piece and pads the rest through readByte. With 2 bytes
 * left, readBytes(4) gives those, two 26s, and moves the position by 4.
 */
#include "platform/byte_reader.h"

#include "platform/dos_files.h"

namespace platform {

std::optional<ByteReader> ByteReader::open(const std::string& dosName, size_t limit) {
    auto file = readFilePart(dosName, limit);
    if (!file) return std::nullopt;
    return ByteReader(std::move(file->bytes));
}

std::string ByteReader::readBytes(size_t n) {
    std::string out;
    out.reserve(n);
    if (pos_ < length()) out.append(bytes().substr(pos_, n));
    pos_ += out.size();
    while (out.size() < n) out += static_cast<char>(readByte());
    return out;
}

}  // namespace platform
