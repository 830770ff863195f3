#include "world/format/world_header.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "world/format/field_writer.h"

namespace world {

namespace {

constexpr uint8_t WORLD_TYPE_BYTE = 255;
constexpr size_t SIGNATURE_SIZE = 233;
constexpr size_t FONT_NAME_SCAN = FONT_NAME_LENGTH + 1;
// Begins with a letter: the reader of a 12-character font name also sees this first byte,
// and a blank or control byte there would cost the world its font.
constexpr std::string_view SIGNATURE = "Saved by Quillan";

std::string readText(platform::ByteReader& reader, size_t width) {
    const size_t length = reader.readByte();
    const std::string field = reader.readBytes(width);
    return field.substr(0, std::min(length, width));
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
    platform::ByteReader reader{std::string(bytes.substr(0, WORLD_HEADER_SIZE))};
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
    reader.seek(WORLD_NAME_OFFSET);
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

std::string encodeWorldHeader(const World& world) {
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
    std::string_view font = world.fontFileName;
    font = font.substr(0, font.find_last_not_of(' ') + 1);
    appendPadded(header, font, FONT_NAME_LENGTH, '\0');
    appendPadded(header, SIGNATURE, SIGNATURE_SIZE, ' ');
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
