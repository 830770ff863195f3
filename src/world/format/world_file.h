// Whole world files: the header and the board records that follow it. Parsing takes a file
// apart and checks it without changing anything; it takes every board it can, keeps a damaged
// board's record byte for byte, and says what it could not take.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/format/format_error.h"
#include "world/format/model.h"
#include "world/format/world_header.h"

namespace world {

// A board whose record was kept byte for byte although it does not decode.
struct DamagedBoard {
    int board = 0;
    std::string title;  // as far as the record holds it
    FormatError error;  // offset from the start of the file
};

// The end of a file that was not taken into the world, when there is one.
struct UnreadPart {
    enum Reason {
        CUT_BOARD,        // the file ends inside board `board`'s record
        MISSING_BOARDS,   // the file ends before board `board`, which the header counts
        UNREADABLE_SIZE,  // board `board`'s size is negative: nothing says where it ends
        TOO_MANY_BOARDS,  // the header counts more boards than a world holds
        EXTRA_BYTES,      // bytes after the last board the header counts
    };
    Reason reason = CUT_BOARD;
    int board = 0;      // the first board not taken (the board count for EXTRA_BYTES)
    std::string title;  // of a cut board, as far as the file holds it
    size_t offset = 0;  // where in the file the part not taken begins
    size_t length = 0;  // bytes of the file not taken
};

// A world file taken apart and checked, nothing changed yet.
struct ParsedWorld {
    World
        world;  // header, board list, file name, the board to open, the header and layouts as read
    Board board;                            // that board, decoded
    std::vector<std::string_view> records;  // every board taken, damaged ones as they were
    std::vector<DamagedBoard> damaged;      // in board order
    std::optional<UnreadPart> unread;
    int declaredBoards = 0;  // the header's board count

    // Every byte of the file's boards was taken: saving it back loses nothing.
    bool isWhole() const { return !unread; }
};

// Takes apart `bytes`, the start of a file of `fileLength` bytes (all of it by default).
// Refused only when it is no world file, its header counts no board, or no board of it
// decodes; the reason says what and where. The board opened is the starting board, or the
// first board that decodes when the starting board is damaged, not taken or not in the list.
Parsed<ParsedWorld> parseWorldFile(std::string_view bytes, const std::string& fileName,
                                   std::optional<size_t> fileLength = std::nullopt);

// The world file of a header and every board's record, in board order.
std::string encodeWorldFile(const World& world, const std::vector<std::string>& records,
                            HeaderMarks marks = HeaderMarks::AS_READ);

// A world file as the parts it is written from, none of them copied: the header, then every
// board's record in board order. Each part is shared and never changed, so that a record stays
// whole while the board store takes a newer one for its board (the recovery copy is written on
// a thread of its own).
struct WorldFileParts {
    std::vector<std::shared_ptr<const std::string>> parts;

    // The parts in order, for a write that takes them one after another.
    std::vector<std::string_view> views() const;
    // The file's bytes in one string.
    std::string joined() const;
};

}  // namespace world
