#include "world/format/world_header.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "world/format/field_writer.h"
#include "world/format/record_layout.h"

namespace world {

namespace {

constexpr uint8_t WORLD_TYPE_BYTE = 255;
constexpr size_t FONT_NAME_SCAN = FONT_NAME_LENGTH + 1;
// Begins with a letter: the reader of a 12-character font name also sees this first byte,
// and a blank or control byte there would cost the world its font.
constexpr std::string_view SIGNATURE = "Saved by Quillan";

// The field is a length byte followed by a fixed width. The full width is consumed whatever the
// length says, which keeps the later fields aligned; a length of 200 in a 20-byte field gives 20
// characters.
std::string readText(platform::ByteReader& reader, size_t width) {
    const size_t length = reader.readByte();
    const std::string field = reader.readBytes(width);
    return field.substr(0, std::min(length, width));
}

void putWord(std::string& header, size_t offset, int value) {
    std::string word;
    appendWord(word, value);
    header.replace(offset, 2, word);
}

std::string writtenFontField(const World& world) {
    std::string_view font = world.fontFileName;
    font = font.substr(0, font.find_last_not_of(' ') + 1);
    std::string field;
    appendPadded(field, font, FONT_NAME_LENGTH, '\0');
    return field;
}

// Writes over the header every field the model holds but the texts.
void putNumbers(std::string& header, const World& world) {
    putWord(header, BOARD_COUNT_OFFSET, world.boardCount - 1);
    putWord(header, AMMO_OFFSET, world.ammo);
    putWord(header, GEMS_OFFSET, world.gems);
    header.replace(KEYS_OFFSET, KEY_COUNT, std::string(world.keys.begin(), world.keys.end()));
    putWord(header, HEALTH_OFFSET, world.health);
    putWord(header, STARTING_BOARD_OFFSET, world.startingBoard);
    putWord(header, TORCHES_OFFSET, world.torches);
    putWord(header, TORCH_CYCLES_OFFSET, world.torchCycles);
    putWord(header, ENERGIZER_CYCLES_OFFSET, world.energizerCycles);
    putWord(header, SCORE_OFFSET, world.score);
    putWord(header, TIME_PASSED_OFFSET, world.timePassed);
    header[SAVEGAME_FLAG_OFFSET] = static_cast<char>(world.savegameFlag);
}

// Writes the texts of the world name and the flags, each through `field`, which turns the
// field's bytes in the header and the text into the field's new bytes.
template <typename Field>
void putTexts(std::string& header, const World& world, const Field& field) {
    const auto put = [&](size_t offset, const std::string& text) {
        header.replace(offset, TEXT_FIELD_SIZE,
                       field(std::string_view(header).substr(offset, TEXT_FIELD_SIZE), text));
    };
    put(NAME_OFFSET, world.name);
    size_t offset = FLAGS_OFFSET;
    for (const std::string& flag : world.flags) {
        put(offset, flag);
        offset += TEXT_FIELD_SIZE;
    }
}

// The header as read, with every field the model holds as the model holds it; a text changed
// keeps the bytes past both texts.
std::string keptHeader(const World& world) {
    std::string header = world.headerAsRead;
    putNumbers(header, world);
    putTexts(header, world, [](std::string_view asRead, const std::string& text) {
        return retitledField(asRead, text, NAME_LENGTH, ' ');
    });
    return header;
}

void putMarks(std::string& header) {
    header.replace(FIRST_MARK_OFFSET, SPARE_SIZE, ":)");
    header.replace(SECOND_MARK_OFFSET, SPARE_SIZE, "42");
    std::string signature;
    appendPadded(signature, SIGNATURE, SIGNATURE_SIZE, ' ');
    header.replace(SIGNATURE_OFFSET, SIGNATURE_SIZE, signature);
}

// Marks the header as this editor's, unless its signature area says it is already: the marks
// are written once, so that later saves leave them as they are.
void mark(std::string& header) {
    if (header.compare(SIGNATURE_OFFSET, SIGNATURE.size(), SIGNATURE) == 0) return;
    putMarks(header);
}

}  // namespace

bool beginsAsWorldFile(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == WORLD_TYPE_BYTE &&
           static_cast<uint8_t>(bytes[1]) == WORLD_TYPE_BYTE;
}

bool looksLikeWorldFile(std::string_view bytes) {
    return bytes.size() > WORLD_HEADER_SIZE && beginsAsWorldFile(bytes);
}

void decodeWorldHeader(std::string_view bytes, World& world) {
    platform::ByteReader reader = platform::ByteReader::over(bytes.substr(0, WORLD_HEADER_SIZE));
    const auto wordAt = [&](size_t offset) {
        reader.seek(offset);
        return reader.readWord();
    };
    const auto textAt = [&](size_t offset) {
        reader.seek(offset);
        return readText(reader, NAME_LENGTH);
    };
    world.boardCount = wordAt(BOARD_COUNT_OFFSET) + 1;
    world.ammo = wordAt(AMMO_OFFSET);
    world.gems = wordAt(GEMS_OFFSET);
    reader.seek(KEYS_OFFSET);
    for (uint8_t& key : world.keys) key = reader.readByte();
    world.health = wordAt(HEALTH_OFFSET);
    world.startingBoard = wordAt(STARTING_BOARD_OFFSET);
    world.torches = wordAt(TORCHES_OFFSET);
    world.torchCycles = wordAt(TORCH_CYCLES_OFFSET);
    world.energizerCycles = wordAt(ENERGIZER_CYCLES_OFFSET);
    world.score = wordAt(SCORE_OFFSET);
    world.name = textAt(NAME_OFFSET);
    size_t offset = FLAGS_OFFSET;
    for (std::string& flag : world.flags) {
        flag = textAt(offset);
        offset += TEXT_FIELD_SIZE;
    }
    world.timePassed = wordAt(TIME_PASSED_OFFSET);
    reader.seek(SAVEGAME_FLAG_OFFSET);
    world.savegameFlag = reader.readByte();
    reader.seek(FONT_NAME_OFFSET);
    world.fontFileName = fontFileNameOf(reader.readBytes(FONT_NAME_SCAN));
}

std::string worldNameInFile(std::string_view start, size_t limit) {
    platform::ByteReader reader{std::string(start)};
    reader.seek(NAME_OFFSET);
    const size_t length = std::min<size_t>(reader.readByte(), limit);
    return reader.readBytes(length);
}

std::string fontFileNameOf(std::string_view fieldAndNextByte) {
    std::string text;
    for (const char byte : fieldAndNextByte.substr(0, FONT_NAME_SCAN)) {
        const auto value = static_cast<uint8_t>(byte);
        // Unwanted bytes become blanks so that the one search below rejects them all. The byte 0
        // is left as it is, since it ends the name.
        text += (value >= 1 && value <= 31) || value >= 128 ? ' ' : byte;
        if (value == 0) break;
    }
    if (text.find(' ') != std::string::npos) return {};
    // Drops the byte 0, or the byte after a field of 12 name characters.
    if (!text.empty()) text.pop_back();
    // The last character always goes, so the input must include the byte after the name: 12
    // letters and the signature's "S" give the 12 letters.
    return text;
}

std::string writtenHeader(const World& world) {
    std::string header(WORLD_HEADER_SIZE, '\0');
    header[0] = header[1] = static_cast<char>(WORLD_TYPE_BYTE);
    putNumbers(header, world);
    putTexts(header, world, [](std::string_view, const std::string& text) {
        std::string field;
        appendText(field, text, NAME_LENGTH);
        return field;
    });
    header.replace(FONT_NAME_OFFSET, FONT_NAME_LENGTH, writtenFontField(world));
    putMarks(header);
    return header;
}

std::string encodeWorldHeader(const World& world, HeaderMarks marks) {
    if (world.headerAsRead.size() != WORLD_HEADER_SIZE) return writtenHeader(world);
    std::string header = keptHeader(world);
    if (marks == HeaderMarks::ADDED) mark(header);
    // The font name is read up to 13 bytes, into the signature area: a field kept, or a
    // signature written, must not make it name another font than the world's.
    const std::string_view field = std::string_view(header).substr(FONT_NAME_OFFSET);
    if (fontFileNameOf(field) != world.fontFileName)
        header.replace(FONT_NAME_OFFSET, FONT_NAME_LENGTH, writtenFontField(world));
    return header;
}

std::string worldNameFromFileName(const std::string& fileName) {
    const size_t folderEnd = fileName.find_last_of("\\/");
    const std::string base =
        folderEnd == std::string::npos ? fileName : fileName.substr(folderEnd + 1);
    // Four characters go whether or not they are an extension: "TOWN.ZZT" gives "TOWN", while
    // "TOWN" gives an empty name.
    if (base.size() <= 4) return {};
    return base.substr(0, std::min<size_t>(base.size() - 4, NAME_LENGTH));
}

}  // namespace world
