// The world info dialog (W): the world header's name, starting board, font file, keys, flags
// and the player's counters.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "font/glyphs/font.h"
#include "platform/machine.h"
#include "world/format/model.h"
#include "world/session/session.h"

namespace tools {

// What the dialog shows and edits: a copy of the world's header values, with the keys and
// the flags packed into texts of fixed layout (the copy's own keys and flags are not used).
struct WorldInfo {
    world::World header;
    std::string startingBoardTitle;
    std::string keys;          // KEY_COUNT bytes, one per key: nonzero = held
    std::string flags;         // FLAG_COUNT × (length byte, text padded with blanks to 20)
    font::Font workingFont{};  // installed on the display whenever the font file changes
};

std::string packKeys(const world::Keys& keys);
world::Keys unpackKeys(const std::string& packed);
// Each flag cut to 20 characters.
std::string packFlags(const world::Flags& flags);
world::Flags unpackFlags(const std::string& packed);
// Flag n (1..10) of the packed flags, and the packed flags with flag n replaced.
std::string flagOf(const std::string& packed, int n);
void setFlag(std::string& packed, int n, const std::string& text);

// The session's header, keys, flags and working font as the dialog takes them (the starting
// board's title is the caller's to fill in), and back into a header and a font (the session's,
// or a draft's for a recovery copy written while the dialog is open).
WorldInfo packWorldInfo(const world::Session& s);
void unpackWorldInfo(const WorldInfo& info, world::World& w, font::Font& workingFont);

enum class WorldInfoEnd {
    CLOSED,                 // Esc
    STARTING_BOARD_CHOSEN,  // open the dialog again, with the new board's title
};

// The dialog's 23 rows over `info`; `s` gives the board list, the standard font and the
// compatibility mode. A font file chosen is read and installed at once; one that is missing,
// has too long a name or is not a font program leaves the font and its name as they were and
// says so. Choosing no font file puts the standard font back.
WorldInfoEnd worldInfoDialog(platform::Machine& m, const world::Session& s, WorldInfo& info);

// The W command: the dialog on the session's world, opened again for as long as a starting
// board is chosen; then the keys and flags are unpacked into the header and the dialog's font
// becomes the working font. The caller redraws the board.
void worldInfoCommand(platform::Machine& m, world::Session& s);

}  // namespace tools
