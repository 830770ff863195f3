// The 512-byte header of a world file: the player's starting counters, keys, flags, the
// world name, the starting board and the name of the world's font file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "world/format/model.h"

namespace world {

// Where each field of the header stands. Numbers are 16-bit little-endian signed words.
constexpr size_t WORLD_HEADER_SIZE = 512;
constexpr size_t BOARD_COUNT_OFFSET = 2;  // the number of boards less one
constexpr size_t AMMO_OFFSET = 4;
constexpr size_t GEMS_OFFSET = 6;
constexpr size_t KEYS_OFFSET = 8;  // a byte for each of the seven keys
constexpr size_t HEALTH_OFFSET = 15;
constexpr size_t STARTING_BOARD_OFFSET = 17;
constexpr size_t TORCHES_OFFSET = 19;
constexpr size_t TORCH_CYCLES_OFFSET = 21;
constexpr size_t ENERGIZER_CYCLES_OFFSET = 23;
constexpr size_t SCORE_OFFSET = 27;
constexpr size_t NAME_OFFSET = 29;   // the world name: a length byte and 20 characters
constexpr size_t FLAGS_OFFSET = 50;  // ten flags, each as the name
constexpr size_t TEXT_FIELD_SIZE = 1 + NAME_LENGTH;
constexpr size_t TIME_PASSED_OFFSET = 260;
constexpr size_t SAVEGAME_FLAG_OFFSET = 264;  // one byte
constexpr size_t FONT_NAME_OFFSET = 267;
constexpr size_t SIGNATURE_OFFSET = 279;
constexpr size_t SIGNATURE_SIZE = WORLD_HEADER_SIZE - SIGNATURE_OFFSET;
// Pairs of bytes between the fields that no field holds. The editor writes its marks ":)" and
// "42" in the first two.
constexpr size_t SPARE_SIZE = 2;
constexpr size_t FIRST_MARK_OFFSET = 25;
constexpr size_t SECOND_MARK_OFFSET = 262;
constexpr size_t SPARE_OFFSET = 265;

// True when the bytes begin with a world file's type bytes, 255 255.
bool beginsAsWorldFile(std::string_view bytes);
// True when the bytes begin as a world file must: 255 255 and more than the header.
bool looksLikeWorldFile(std::string_view bytes);

// Sets the header fields of `world` from the first 512 bytes (the board list and the file
// name are left alone). The board count is the stored value + 1, whatever it is.
void decodeWorldHeader(std::string_view bytes, World& world);

// The font file name the header's field names. Read byte by byte from the field's first byte
// up to a byte 0 or 13 bytes; a control byte, a byte above 127 or a blank among them gives
// no name at all.
std::string fontFileNameOf(std::string_view fieldAndNextByte);

// The header as the writer writes it for a new world: fixed texts in the unused places and the
// signature area.
std::string writtenHeader(const World& world);

// Whether a header written for a world read from a file carries the editor's marks (":)", "42"
// and the signature text): added the first time the world is saved, kept after that.
enum class HeaderMarks { AS_READ, ADDED };

// The header of the world: for a world read from a file, its header as read with the fields the
// model holds written over it (a text changed keeps the bytes past both texts), and the marks
// added when asked; for a new world, the header as the writer writes it.
std::string encodeWorldHeader(const World& world, HeaderMarks marks = HeaderMarks::AS_READ);

// The world name a file's first bytes hold, as a list of files shows it: the name field's
// length byte, then as many characters, at most `limit`. Bytes past the end read as 26, as
// every reader of the format reads them, so a file too short still has a name.
std::string worldNameInFile(std::string_view start, size_t limit);

// The world name the "world name is filename" option gives: the file's own name (its folders
// left out) without its last four characters, cut to the name's 20 characters.
std::string worldNameFromFileName(const std::string& fileName);

}  // namespace world
