// What a board record holds beyond the model, where it is unlike what the writer writes: the
// bytes of the title field past the title, runs encoded otherwise than the writer would, the
// message and re-entry bytes, the reserved bytes and whatever follows the last stat. Kept from
// the record as read, so that writing a board back changes only what was edited.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "world/format/model.h"

namespace world {

constexpr size_t TITLE_FIELD = 50;          // character bytes of the title field
constexpr size_t MESSAGE_AND_REENTRY = 61;  // message length, 58 characters, column, row
constexpr size_t RESERVED_BYTES = 16;

// Each part is empty where the record holds what the writer writes there.
struct RecordLayout {
    std::optional<std::string> titleField;  // the length byte and the 50 title bytes
    std::optional<std::string> tileRuns;
    std::optional<std::string> message;   // the 61 message and re-entry bytes
    std::optional<std::string> reserved;  // the 16 reserved bytes
    std::string tail;                     // the bytes after the last stat

    bool operator==(const RecordLayout&) const = default;
};

// What the writer writes: the title with its length byte and blanks to 50 characters; byte 0
// and 60 blanks; 16 blanks.
std::string writtenTitleField(std::string_view title);
const std::string& writtenMessage();
const std::string& writtenReserved();

// The title a title field holds: as many of its first 34 characters as its length byte says.
std::string titleOfField(std::string_view field);

// A text field (a length byte and `field.size() − 1` characters) changed to hold `text`, of
// which `readable` characters count: the field itself when it holds the text already; otherwise
// the length byte and the text, blanks (`fill`) where the old text was, and the bytes past both
// texts as they were.
std::string retitledField(std::string_view field, std::string_view text, size_t readable,
                          char fill);

// The layout board `index` of the world was read with (all empty for a damaged board); null for
// a board added since and in a new world.
const RecordLayout* layoutAsRead(const World& world, int index);

}  // namespace world
