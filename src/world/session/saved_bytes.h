// The byte form of what the editor keeps in files of its own (the state it carries across a
// test run): numbers little-endian, texts with their length first. Read back defensively: a
// reader that runs past its end or finds a value outside the range asked for fails, and from
// then on reads nothing but zeros, so that a damaged or foreign file is refused, never trusted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "world/format/model.h"

namespace world {

class SavedBytesWriter {
public:
    void byte(uint8_t value) { out_ += static_cast<char>(value); }
    void number(int64_t value);  // 8 bytes
    void text(std::string_view text);
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

class SavedBytesReader {
public:
    explicit SavedBytesReader(std::string_view bytes) : bytes_(bytes) {}

    uint8_t byte();
    // A number in [low, high]; anything else fails.
    int64_t number(int64_t low, int64_t high);
    // A text of at most `longest` bytes.
    std::string text(size_t longest);
    // Fails unless the next bytes are `expected`.
    void expect(std::string_view expected);

    void fail() { ok_ = false; }
    bool ok() const { return ok_; }
    // Every byte was read and nothing failed.
    bool done() const { return ok_ && at_ == bytes_.size(); }

private:
    bool has(size_t count);

    std::string_view bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

// A stat slot: empty, or a record that a board could hold and write (its 33 bytes, then as
// much program text as its length counts; none for a borrowed program).
void writeStatSlot(SavedBytesWriter& out, const std::optional<StatRecord>& record);
std::optional<StatRecord> readStatSlot(SavedBytesReader& in);

}  // namespace world
