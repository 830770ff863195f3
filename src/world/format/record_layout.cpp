/*
 * Supplies the default bytes for record parts outside the model, and reads and rewrites text
 * fields that start with a length byte. That byte is taken as unsigned and bounded by the field,
 * so an oversized stored length reaches no further than the characters present. Default strings
 * are built on first use and then shared by reference.
 */
#include "world/format/record_layout.h"

#include <algorithm>

#include "world/format/field_writer.h"

namespace world {

std::string writtenTitleField(std::string_view title) {
    std::string field;
    appendText(field, title.substr(0, TITLE_LENGTH), TITLE_LENGTH);
    field.append(TITLE_FIELD - TITLE_LENGTH, ' ');
    return field;
}

const std::string& writtenMessage() {
    // Built in place: the sum of two strings is what GCC's link-time optimiser took for an
    // overflow of the short-string buffer.
    static const std::string message = [] {
        std::string bytes(MESSAGE_AND_REENTRY, ' ');
        bytes[0] = '\0';
        return bytes;
    }();
    return message;
}

const std::string& writtenReserved() {
    static const std::string reserved(RESERVED_BYTES, ' ');
    return reserved;
}

std::string titleOfField(std::string_view field) {
    if (field.empty()) return {};
    const size_t length = std::min<size_t>(static_cast<uint8_t>(field[0]), TITLE_LENGTH);
    return std::string(field.substr(1, length));
}

std::string retitledField(std::string_view field, std::string_view text, size_t readable,
                          char fill) {
    // The field must hold at least its length byte, or this subtraction wraps round.
    const size_t width = field.size() - 1;
    const size_t oldLength = static_cast<uint8_t>(field[0]);
    // An oversized length byte survives when the text is unchanged: with length 40, readable 34
    // and the same 34 characters, the 40 stays.
    if (field.substr(1, std::min({oldLength, readable, width})) == text) return std::string(field);
    text = text.substr(0, std::min(readable, width));
    std::string changed(field);
    changed[0] = static_cast<char>(text.size());
    for (size_t i = 0; i < width; ++i) {
        // From "Forest" to "Cave", the length becomes 4, two fills cover "st", and bytes from
        // index 7 on stay.
        if (i < text.size())
            changed[1 + i] = text[i];
        else if (i < oldLength)
            changed[1 + i] = fill;
    }
    return changed;
}

const RecordLayout* layoutAsRead(const World& world, int index) {
    if (!world.layoutsAsRead || index < 0) return nullptr;
    const std::vector<RecordLayout>& layouts = *world.layoutsAsRead;
    return static_cast<size_t>(index) < layouts.size() ? &layouts[static_cast<size_t>(index)]
                                                       : nullptr;
}

}  // namespace world
