#include "world/format/world_header.h"

#include <algorithm>
#include <iterator>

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

// The header as read, with every field the model holds as the model holds it; a text changed
// keeps the bytes past both texts.
std::string keptHeader(const World& world) {
    std::string header = world.headerAsRead;
    putWord(header, 2, world.boardCount - 1);
    putWord(header, 4, world.ammo);
    putWord(header, 6, world.gems);
    header.replace(8, KEY_COUNT, std::string(world.keys.begin(), world.keys.end()));
    const int16_t words[] = {world.health, world.startingBoard, world.torches, world.torchCycles,
                             world.energizerCycles};
    for (size_t i = 0; i < std::size(words); ++i) putWord(header, 15 + 2 * i, words[i]);
    putWord(header, 27, world.score);
    const auto retitle = [&](size_t offset, const std::string& text) {
        header.replace(offset, TEXT_FIELD_SIZE,
                       retitledField(std::string_view(header).substr(offset, TEXT_FIELD_SIZE), text,
                                     NAME_LENGTH, ' '));
    };
    retitle(NAME_OFFSET, world.name);
    for (size_t i = 0; i < FLAG_COUNT; ++i)
        retitle(FLAGS_OFFSET + i * TEXT_FIELD_SIZE, world.flags[i]);
    putWord(header, 260, world.timePassed);
    header[264] = static_cast<char>(world.savegameFlag);
    return header;
}

// Marks the header as this editor's, unless its signature area says it is already: the marks
// are written once, so that later saves leave them as they are.
void mark(std::string& header) {
    if (header.compare(SIGNATURE_OFFSET, SIGNATURE.size(), SIGNATURE) == 0) return;
    header.replace(25, 2, ":)");
    header.replace(262, 2, "42");
    std::string signature;
    appendPadded(signature, SIGNATURE, SIGNATURE_SIZE, ' ');
    header.replace(SIGNATURE_OFFSET, SIGNATURE_SIZE, signature);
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
    reader.skip(2);
    world.boardCount = reader.readWord() + 1;
    world.ammo = reader.readWord();
    world.gems = reader.readWord();
    for (uint8_t& key : world.keys) key = reader.readByte();
    world.health = reader.readWord();
    world.startingBoard = reader.readWord();
    world.torches = reader.readWord();
    world.torchCycles = reader.readWord();
    world.energizerCycles = reader.readWord();
    reader.skip(2);
    world.score = reader.readWord();
    world.name = readText(reader, NAME_LENGTH);
    for (std::string& flag : world.flags) flag = readText(reader, NAME_LENGTH);
    world.timePassed = reader.readWord();
    reader.skip(2);
    world.savegameFlag = reader.readByte();
    reader.skip(2);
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
        text += (value >= 1 && value <= 31) || value >= 128 ? ' ' : byte;
        if (value == 0) break;
    }
    if (text.find(' ') != std::string::npos) return {};
    // Drops the byte 0, or the byte after a field of 12 name characters.
    if (!text.empty()) text.pop_back();
    return text;
}

std::string writtenHeader(const World& world) {
    std::string header;
    header.reserve(WORLD_HEADER_SIZE);
    appendByte(header, WORLD_TYPE_BYTE);
    appendByte(header, WORLD_TYPE_BYTE);
    appendWord(header, world.boardCount - 1);
    appendWord(header, world.ammo);
    appendWord(header, world.gems);
    for (const uint8_t key : world.keys) appendByte(header, key);
    appendWord(header, world.health);
    appendWord(header, world.startingBoard);
    appendWord(header, world.torches);
    appendWord(header, world.torchCycles);
    appendWord(header, world.energizerCycles);
    header += ":)";
    appendWord(header, world.score);
    appendText(header, world.name, NAME_LENGTH);
    for (const std::string& flag : world.flags) appendText(header, flag, NAME_LENGTH);
    appendWord(header, world.timePassed);
    header += "42";
    appendByte(header, world.savegameFlag);
    appendWord(header, 0);
    header += writtenFontField(world);
    appendPadded(header, SIGNATURE, SIGNATURE_SIZE, ' ');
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
    if (base.size() <= 4) return {};
    return base.substr(0, std::min<size_t>(base.size() - 4, NAME_LENGTH));
}

}  // namespace world
