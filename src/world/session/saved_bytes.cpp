/*
 * Turns values into a flat byte string and back with no type marks, so the reader must ask for
 * exactly the sequence the writer put out. A failed read clears a flag that no later read sets
 * again, which lets callers read a whole structure and test ok or done once at the end.
 */
#include "world/session/saved_bytes.h"

#include <algorithm>

namespace world {

void SavedBytesWriter::number(int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i) byte(static_cast<uint8_t>(bits >> (8 * i)));
}

void SavedBytesWriter::text(std::string_view text) {
    number(static_cast<int64_t>(text.size()));
    out_.append(text);
}

bool SavedBytesReader::has(size_t count) {
    // The subtraction cannot wrap, because at_ moves only over bytes this test has granted.
    if (ok_ && bytes_.size() - at_ >= count) return true;
    ok_ = false;
    return false;
}

uint8_t SavedBytesReader::byte() {
    if (!has(1)) return 0;
    return static_cast<uint8_t>(bytes_[at_++]);
}

int64_t SavedBytesReader::number(int64_t low, int64_t high) {
    if (!has(8)) return 0;
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= uint64_t{static_cast<uint8_t>(bytes_[at_++])} << (8 * i);
    const auto value = static_cast<int64_t>(bits);
    if (value < low || value > high) {
        ok_ = false;
        return 0;
    }
    return value;
}

std::string SavedBytesReader::text(size_t longest) {
    // A refused length comes back as 0, and has then still fails on the cleared flag.
    const auto size = static_cast<size_t>(number(0, static_cast<int64_t>(longest)));
    if (!has(size)) return {};
    std::string text(bytes_.substr(at_, size));
    at_ += size;
    return text;
}

void SavedBytesReader::expect(std::string_view expected) {
    if (!has(expected.size()) || bytes_.substr(at_, expected.size()) != expected) {
        ok_ = false;
        return;
    }
    at_ += expected.size();
}

void writeStatSlot(SavedBytesWriter& out, const std::optional<StatRecord>& record) {
    out.byte(record.has_value());
    if (record) out.text(*record);
}

std::optional<StatRecord> readStatSlot(SavedBytesReader& in) {
    constexpr size_t LONGEST_RECORD = 1 << 20;
    if (in.byte() == 0) return std::nullopt;
    StatRecord record = in.text(LONGEST_RECORD);
    // The size test comes first, as a shorter record would wrap the subtraction. A negative
    // program length counts as 0, so such a record must be the bare header.
    if (record.size() < statfield::HEADER_SIZE ||
        record.size() - statfield::HEADER_SIZE !=
            static_cast<size_t>(std::max<int>(statWord(record, statfield::PROGRAM_LENGTH), 0)))
        in.fail();
    return record;
}

}  // namespace world
