// The world check: what makes a world break or misbehave in the game, found without running
// it. Programs are read as the game runs them (object_program.h); the rest are the rules of
// boards, stats, exits and passages.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "world/format/format_error.h"
#include "world/format/model.h"
#include "world/format/world_file.h"
#include "world_check/finding.h"

namespace world_check {

// The game keeps a board in a buffer of this many bytes: a record whose data (the bytes after
// its size word) is longer does not load.
constexpr int GAME_BOARD_LIMIT = 20000;

struct BoardToCheck {
    std::string title;
    int recordSize = 0;                 // its record's bytes, size word included
    std::optional<world::Board> board;  // nothing when the record does not decode
    world::FormatError damage;          // why it does not
};

struct WorldToCheck {
    int startingBoard = 0;
    std::array<std::string, world::FLAG_COUNT> flags{};  // set when the world starts
    std::vector<BoardToCheck> boards;                    // every board read, in order
    // The boards the header counts: more than were read when the file is cut short. Exits
    // and passages into the boards cut off are left to the one finding of the cut.
    int declaredBoards = 0;
    std::optional<std::string> unread;  // what of the file was not read, in a sentence
};

// The world a file was taken apart into, every board decoded; `unread` says what of the file
// was not read, when anything was not.
WorldToCheck worldToCheck(const world::ParsedWorld& parsed, std::optional<std::string> unread);

// Every finding: the part not read first, then board by board (its size, damage, exits,
// player, stats, then its programs stat by stat), then the world's flags and the boards that
// cannot be reached. Kinds:
// errors
// - "unread-part": part of the file is not read (cut short, too many boards, bytes after them);
// - "damaged-board", "too-many-stats": a board record that does not decode;
// - "starting-board-missing": the header's starting board is not in the world;
// - "exit-to-missing-board", "passage-to-missing-board": they lead to no board of the world;
// - "board-too-large": over the game's 20000 bytes;
// - "stat-off-board": a stat outside the 60 × 25 tiles (other than (0, 0), where some worlds
//   hide objects);
// - "stats-on-one-tile": a stat on the tile of an earlier one;
// - "no-player": a board without stats, or whose stat 0 stands on no player tile;
// - "bound-to-missing-program": a stat bound to a stat that is not there or has no program;
// - "missing-target": a message to an object name no object on the board has;
// - "missing-label": a message (#send, "#label", after #if, #try, #take, #zap, #restore, a
//   choice) to a label none of the objects it reaches has, nor the game sends;
// - "missing-bind": #bind to a name no object on the board has;
// - "unknown-command": "#word" that is no command and no label of the object;
// - "bad-argument": a direction, element, item, number or name a command needs is not there;
// warnings
// - "passage-without-partner": the destination board has no passage of the passage's colour;
// - "too-many-flags": the world sets more than the 10 flags it holds at once;
// - "flag-never-set", "flag-never-tested";
// - "unreachable-label": a label no message reaches, nor the game;
// - "unreachable-code": lines after #end that no label leads to;
// - "char-out-of-range", "cycle-out-of-range": #char outside 1..255, #cycle below 1;
// - "unreachable-board": no exit or passage leads there from the starting board (the title
//   screen, board 0, is never counted: the game shows it without one).
// A "' quillan: ignore KIND,…" line in a program silences those kinds for the stats that run it.
std::vector<Finding> checkWorld(const WorldToCheck& world);

// Every kind above.
inline constexpr std::array<const char*, 25> FINDING_KINDS = {"unread-part",
                                                              "damaged-board",
                                                              "too-many-stats",
                                                              "starting-board-missing",
                                                              "exit-to-missing-board",
                                                              "passage-to-missing-board",
                                                              "board-too-large",
                                                              "stat-off-board",
                                                              "stats-on-one-tile",
                                                              "no-player",
                                                              "bound-to-missing-program",
                                                              "missing-target",
                                                              "missing-label",
                                                              "missing-bind",
                                                              "unknown-command",
                                                              "bad-argument",
                                                              "passage-without-partner",
                                                              "too-many-flags",
                                                              "flag-never-set",
                                                              "flag-never-tested",
                                                              "unreachable-label",
                                                              "unreachable-code",
                                                              "char-out-of-range",
                                                              "cycle-out-of-range",
                                                              "unreachable-board"};

}  // namespace world_check
