/*
 * Turns a parsed world into a report, either a plain text table or one JSON document. Both forms
 * take the header values straight from the world and its boards from the same list of
 * BoardSummary, which summarise builds by decoding each board in turn, so they agree on which
 * boards are damaged. A damaged board keeps its place in the list, with its title, its size and
 * the reason. Strings stored in the world are code page 437 and are turned into UTF-8 on their way
 * out.
 */
#include "cli/world_description.h"

#include <array>
#include <vector>

#include "cli/json_text.h"
#include "platform/cp437.h"
#include "platform/int_indexed.h"

namespace cli {

using namespace world;

namespace {

// The key colours in the game's order.
constexpr const char* KEY_NAMES[KEY_COUNT] = {"blue",   "green",  "cyan", "red",
                                              "purple", "yellow", "white"};

// For strings that come from the world's own data; the path, the key names and the damage text are
// written without it.
std::string utf8(const std::string& cp437) {
    return platform::cp437ToUtf8(cp437);
}

// What the info tool shows of one board; the stat count and exits only when it decodes.
struct BoardSummary {
    int number = 0;
    // Still in code page 437: boardLine and boardJson convert it.
    std::string title;
    int recordSize = 0;
    bool readable = false;
    std::string damage;  // why it does not decode
    // Stays 0 for a damaged board, as the exits do, so check readable before showing either: 0
    // would pass for a real count.
    int stats = 0;
    // In the order of EXIT_NAMES, which is also that of the table's columns; 0 stands for no exit.
    platform::IntIndexed<uint8_t, 4> exits{};
};

std::vector<BoardSummary> summarise(const WorldInput& input) {
    std::vector<BoardSummary> boards;
    for (int index = 0; index < input.boardCount(); ++index) {
        const BoardListEntry& entry = input.world().boards[index];
        BoardSummary summary;
        summary.number = index;
        // Title and size come from the world's board list, not from the decoded record, so a
        // damaged board has them too.
        summary.title = entry.title;
        summary.recordSize = entry.recordSize;
        if (const Parsed<DecodedBoard> decoded = input.decodeBoard(index)) {
            summary.readable = true;
            summary.stats = decoded->board.statCount;
            summary.exits = decoded->board.settings.exits;
        } else {
            // decoded is still in scope in this branch, where it holds the error instead of a
            // board.
            summary.damage = decoded.error().what;
        }
        boards.push_back(std::move(summary));
    }
    return boards;
}

// Any value other than 0 counts as a held key. The index into the world's keys is also the index
// into KEY_NAMES, so the two must keep the same order.
std::vector<std::string> heldKeys(const World& world) {
    std::vector<std::string> keys;
    for (int k = 0; k < KEY_COUNT; ++k)
        if (world.keys[k] != 0) keys.emplace_back(KEY_NAMES[k]);
    return keys;
}

// Empty flag slots are skipped, and the names returned are already UTF-8: callers must not convert
// them again.
std::vector<std::string> setFlags(const World& world) {
    std::vector<std::string> flags;
    for (const std::string& flag : world.flags)
        if (!flag.empty()) flags.push_back(utf8(flag));
    return flags;
}

std::string listOrNone(const std::vector<std::string>& items) {
    if (items.empty()) return "none";
    std::string text;
    // An empty text marks the first item, which works because neither heldKeys nor setFlags yields
    // an empty string.
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

std::string rightAligned(const std::string& text, size_t width) {
    // The comparison comes first because size_t cannot go below 0: a text wider than its column
    // gets no padding and is kept whole, pushing the rest of the line to the right.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string exitText(uint8_t exit) {
    // to_string takes the uint8_t as an integer, so exit 12 gives the digits "12", not a
    // character.
    return exit == 0 ? "-" : std::to_string(exit);
}

// The widths 5, 6, 7 and four times 6, then two spaces, match the heading line in describeWorld;
// change them together.
std::string boardLine(const BoardSummary& board) {
    std::string line = rightAligned(std::to_string(board.number), 5);
    line += rightAligned(board.readable ? std::to_string(board.stats) : "?", 6);
    line += rightAligned(std::to_string(board.recordSize), 7);
    for (const uint8_t exit : board.exits)
        line += rightAligned(board.readable ? exitText(exit) : "?", 6);
    line += "  " + utf8(board.title);
    if (!board.readable) line += " (damaged: " + board.damage + ")";
    return line;
}

// The header's number may lie outside the world, so it is checked before it indexes boards: 7 in a
// world of 3 boards gives "7 (not a board of the world)".
std::string startingBoardText(const World& world) {
    std::string text = std::to_string(world.startingBoard);
    if (world.startingBoard >= 0 && world.startingBoard < world.boardCount)
        text += " \"" + utf8(world.boards[world.startingBoard].title) + "\"";
    else
        text += " (not a board of the world)";
    return text;
}

std::string jsonList(const std::vector<std::string>& items) {
    std::string json = "[";
    for (size_t i = 0; i < items.size(); ++i) json += (i ? ", " : "") + jsonString(items[i]);
    return json + "]";
}

std::string boardJson(const BoardSummary& board) {
    std::string json = "{\"number\": " + std::to_string(board.number);
    json += ", \"title\": " + jsonString(utf8(board.title));
    json += ", \"recordSize\": " + std::to_string(board.recordSize);
    // A damaged board's object ends here, without "stats" or "exits"; a readable one has both, and
    // "damaged" as null.
    if (!board.readable) return json + ", \"damaged\": " + jsonString(board.damage) + "}";
    json += ", \"stats\": " + std::to_string(board.stats) + ", \"exits\": {";
    for (int side = 0; side < 4; ++side) {
        const uint8_t exit = board.exits[side];
        // Starting from a std::string makes each + join strings; two plain literals could not be
        // added.
        json += std::string(side ? ", " : "") + "\"" + EXIT_NAMES[side] +
                "\": " + (exit == 0 ? "null" : std::to_string(exit));
    }
    return json + "}, \"damaged\": null}";
}

}  // namespace

std::string describeWorld(const WorldInput& input) {
    const World& world = input.world();
    std::string text;
    const auto field = [&](const char* name, const std::string& value) {
        text += std::string(name) + ": " + value + "\n";
    };
    field("File", input.path);
    field("Name", utf8(world.name));
    field("Starting board", startingBoardText(world));
    field("Keys", listOrNone(heldKeys(world)));
    field("Ammo", std::to_string(world.ammo));
    field("Gems", std::to_string(world.gems));
    field("Health", std::to_string(world.health));
    field("Torches", std::to_string(world.torches));
    field("Score", std::to_string(world.score));
    field("Flags", listOrNone(setFlags(world)));
    field("Font", world.fontFileName.empty() ? "standard" : utf8(world.fontFileName));
    field("Boards", std::to_string(world.boardCount));
    text += "\nBoard Stats  Bytes North South  West  East  Title\n";
    for (const BoardSummary& board : summarise(input)) text += boardLine(board) + "\n";
    if (input.parsed.unread) text += "\nNot read: " + unreadPartText(*input.parsed.unread) + "\n";
    return text;
}

std::string describeWorldJson(const WorldInput& input) {
    const World& world = input.world();
    std::string json = "{\"file\": " + jsonString(input.path);
    json += ", \"name\": " + jsonString(utf8(world.name));
    // The number goes out as stored, with no check that such a board exists, unlike in the text
    // form.
    json += ", \"startingBoard\": " + std::to_string(world.startingBoard);
    json += ", \"keys\": " + jsonList(heldKeys(world));
    json += ", \"ammo\": " + std::to_string(world.ammo);
    json += ", \"gems\": " + std::to_string(world.gems);
    json += ", \"health\": " + std::to_string(world.health);
    json += ", \"torches\": " + std::to_string(world.torches);
    json += ", \"score\": " + std::to_string(world.score);
    json += ", \"flags\": " + jsonList(setFlags(world));
    json += ", \"font\": " + (world.fontFileName.empty() ? std::string("null")
                                                         : jsonString(utf8(world.fontFileName)));
    json += ", \"boards\": [";
    // Each board goes on a line of its own; with no boards the brackets hold just a line break,
    // which is still valid JSON.
    const std::vector<BoardSummary> boards = summarise(input);
    for (size_t i = 0; i < boards.size(); ++i)
        json += std::string(i ? ",\n  " : "\n  ") + boardJson(boards[i]);
    json += "\n], \"unread\": " + (input.parsed.unread
                                       ? jsonString(unreadPartText(*input.parsed.unread))
                                       : std::string("null"));
    return json + "}\n";
}

}  // namespace cli
