/*
 * Renders a finished WorldDiff in two forms, text for people and JSON for programs, without
 * comparing anything itself. diffText and diffJson each walk the header changes and then the
 * boards, handing tiles, stats and fields to small helpers that return or append strings. Both
 * forms share describeTile and shownProgramLine, so a tile or a program line reads the same in
 * either. They part over damaged boards and long raw values, which the text cuts short and the
 * JSON gives in full.
 */
#include "cli/diff_report.h"

#include "cli/json_text.h"
#include "cli/tile_words.h"
#include "cli/world_input.h"
#include "versioning/text_values.h"

namespace cli {

namespace {

using versioning::Change;
using versioning::ItemChange;

// Raw bytes longer than this are said to differ, not shown.
constexpr size_t LONGEST_SHOWN = 60;
// A rectangle names this many of the kinds of tile it replaced, and counts the rest.
constexpr size_t KINDS_NAMED = 3;

std::string shown(const std::optional<std::string>& value) {
    return value ? *value : "(none)";
}

// Only raw values are ever cut short, and one long side is enough: 60 bytes are still shown, 61
// make the line "KEY differs". Other values appear whole at any length.
std::string fieldChange(const ItemChange& change) {
    if (change.raw &&
        (shown(change.before).size() > LONGEST_SHOWN || shown(change.after).size() > LONGEST_SHOWN))
        return change.key + " differs";
    return change.key + " " + shown(change.before) + " → " + shown(change.after);
}

std::string position(std::pair<int, int> at) {
    return "(" + std::to_string(at.first) + ", " + std::to_string(at.second) + ")";
}

// A single tile reads "tile (5, 7): OLD → NEW". A rectangle gives both corners and its size, as in
// "tiles (3, 4)-(5, 5), 6 tiles", and then what stood there before.
std::string tileLine(const versioning::TileRectangle& r) {
    std::string where = position({r.left, r.top});
    if (r.tiles() > 1)
        where = "tiles " + where + "-" + position({r.right, r.bottom}) + ", " +
                std::to_string(r.tiles()) + " tiles";
    else
        where = "tile " + where;
    const std::string after = describeTile(r.after);
    // With one kind replaced no count is needed, since it covered the whole rectangle.
    if (r.before.size() == 1) return where + ": " + describeTile(r.before[0].tile) + " → " + after;
    std::string line = where + " → " + after + "; they were ";
    for (size_t i = 0; i < r.before.size() && i < KINDS_NAMED; ++i)
        line += (i == 0 ? "" : ", ") + describeTile(r.before[i].tile) + " (" +
                std::to_string(r.before[i].count) + ")";
    if (r.before.size() > KINDS_NAMED) {
        int others = 0;
        // Adds up tiles, not kinds: with counts of 5, 3, 2, 1 and 1 the first three are named and
        // the line ends "and 2 of other kinds".
        for (size_t i = KINDS_NAMED; i < r.before.size(); ++i) others += r.before[i].count;
        line += " and " + std::to_string(others) + " of other kinds";
    }
    return line;
}

// A changed stat goes by its old number and place, as a removed one does; statLines adds the new
// number when it differs. Only an added stat, which has no old ones, uses those after.
std::string statLabel(const versioning::StatChange& stat) {
    if (stat.kind == Change::ADDED)
        return "stat " + std::to_string(stat.numberAfter) + " at " + position(stat.positionAfter);
    return "stat " + std::to_string(stat.numberBefore) + " at " + position(stat.positionBefore);
}

// A program line in UTF-8; a line of a unified diff (`marked`) keeps its mark, and a hunk's
// heading is no program text.
std::string shownProgramLine(const std::string& line, bool marked) {
    if (!marked) return versioning::glyphText(line);
    // Program text that itself begins with @@ still has its mark in front here, so it cannot be
    // mistaken for a heading.
    if (line.starts_with("@@")) return line;
    // The mark is split off so that only the program text goes through glyphText. This needs a
    // line of at least one character, as substr(1) of an empty view throws.
    return line.substr(0, 1) + versioning::glyphText(std::string_view(line).substr(1));
}

// Appends one line for the stat and then its program lines, indented further. A changed stat shows
// its fields as before and after; an added or removed one shows the single value it has.
void statLines(const versioning::StatChange& stat, std::string& text) {
    std::string line = "  " + statLabel(stat);
    if (stat.kind == Change::CHANGED) {
        if (stat.numberAfter != stat.numberBefore)
            line += " (now stat " + std::to_string(stat.numberAfter) + ")";
        std::string fields;
        for (const ItemChange& field : stat.fields)
            fields += (fields.empty() ? "" : ", ") + fieldChange(field);
        line += fields.empty() ? ": program" : ": " + fields;
    } else {
        line += stat.kind == Change::ADDED ? " added" : " removed";
        std::string fields;
        // The position is left out because statLabel has already put it in the line.
        for (const ItemChange& field : stat.fields)
            if (field.key != "position")
                fields += (fields.empty() ? "" : ", ") + field.key + " " +
                          shown(stat.kind == Change::ADDED ? field.after : field.before);
        if (!fields.empty()) line += ": " + fields;
    }
    text += line + "\n";
    // The lines of a stat added or removed are all added or removed.
    const std::string mark = stat.kind == Change::ADDED     ? "+"
                             : stat.kind == Change::REMOVED ? "-"
                                                            : "";
    // A changed stat's lines are those of a unified diff and carry their own marks, so mark is
    // empty for them and shownProgramLine is told to expect one.
    for (const std::string& programLine : stat.program)
        text += "    " + mark + shownProgramLine(programLine, stat.kind == Change::CHANGED) + "\n";
}

// A value that is absent becomes null, which keeps it apart from one that is present but empty,
// written as "".
std::string jsonValue(const std::optional<std::string>& value) {
    return value ? jsonString(*value) : "null";
}

std::string jsonFields(const std::vector<ItemChange>& fields) {
    std::string json = "[";
    for (size_t i = 0; i < fields.size(); ++i) {
        const ItemChange& field = fields[i];
        // One operand has to be a std::string, because two character pointers cannot be added; the
        // same wrapping is used in the other lists below.
        json += (i == 0 ? "" : ",") + std::string("{\"field\":") + jsonString(field.key) +
                ",\"before\":" + jsonValue(field.before) + ",\"after\":" + jsonValue(field.after) +
                ",\"raw\":" + (field.raw ? "true" : "false") + "}";
    }
    return json + "]";
}

std::string jsonTile(const versioning::Tile& tile) {
    return "{\"element\":" + std::to_string(tile.element) +
           ",\"colour\":" + std::to_string(tile.colour) +
           ",\"description\":" + jsonString(describeTile(tile)) + "}";
}

std::string jsonLines(const versioning::Lines& lines, bool marked) {
    std::string json = "[";
    for (size_t i = 0; i < lines.size(); ++i)
        json += (i == 0 ? "" : ",") + jsonString(shownProgramLine(lines[i], marked));
    return json + "]";
}

// The switch has no default, so a compiler can warn when a kind is added to Change and not named
// here. The last return serves only a value outside the three.
const char* changeName(Change kind) {
    switch (kind) {
        case Change::ADDED: return "added";
        case Change::REMOVED: return "removed";
        case Change::CHANGED: return "changed";
    }
    return "changed";
}

// The members of a side that does not exist are left out, not written as null: an added stat has
// no numberBefore or positionBefore, a removed one no numberAfter or positionAfter.
std::string jsonStat(const versioning::StatChange& stat) {
    const auto at = [](std::pair<int, int> p) {
        return "{\"x\":" + std::to_string(p.first) + ",\"y\":" + std::to_string(p.second) + "}";
    };
    std::string json = std::string("{\"change\":\"") + changeName(stat.kind) + "\"";
    if (stat.kind != Change::ADDED)
        json += ",\"numberBefore\":" + std::to_string(stat.numberBefore) +
                ",\"positionBefore\":" + at(stat.positionBefore);
    if (stat.kind != Change::REMOVED)
        json += ",\"numberAfter\":" + std::to_string(stat.numberAfter) +
                ",\"positionAfter\":" + at(stat.positionAfter);
    return json + ",\"fields\":" + jsonFields(stat.fields) +
           ",\"program\":" + jsonLines(stat.program, stat.kind == Change::CHANGED) + "}";
}

std::string jsonBoard(const versioning::BoardChange& board) {
    std::string json = "{\"board\":" + std::to_string(board.board) + ",\"change\":\"" +
                       changeName(board.kind) + "\"";
    if (board.kind != Change::ADDED)
        json += ",\"titleBefore\":" + jsonString(versioning::glyphText(board.titleBefore));
    if (board.kind != Change::REMOVED)
        json += ",\"titleAfter\":" + jsonString(versioning::glyphText(board.titleAfter));
    // An added or removed board ends here with its number, the change and its one title, so a
    // reader must not expect the lists below for it.
    if (board.kind != Change::CHANGED) return json + "}";
    json += ",\"settings\":" + jsonFields(board.settings) + ",\"tiles\":[";
    for (size_t i = 0; i < board.tiles.size(); ++i) {
        const versioning::TileRectangle& r = board.tiles[i];
        json += (i == 0 ? "" : ",") + std::string("{\"left\":") + std::to_string(r.left) +
                ",\"top\":" + std::to_string(r.top) + ",\"right\":" + std::to_string(r.right) +
                ",\"bottom\":" + std::to_string(r.bottom) + ",\"after\":" + jsonTile(r.after) +
                ",\"before\":[";
        for (size_t k = 0; k < r.before.size(); ++k)
            json += (k == 0 ? "" : ",") + std::string("{\"tile\":") + jsonTile(r.before[k].tile) +
                    ",\"count\":" + std::to_string(r.before[k].count) + "}";
        json += "]}";
    }
    json += "],\"stats\":[";
    for (size_t i = 0; i < board.stats.size(); ++i)
        json += (i == 0 ? "" : ",") + jsonStat(board.stats[i]);
    json += "],\"statOrderChanged\":" + std::string(board.statOrderChanged ? "true" : "false");
    json += ",\"recordChanged\":" + std::string(board.recordChanged ? "true" : "false");
    // The damage members appear only beside a recordChanged of true, and either may be an empty
    // string, which diffText takes to mean that side has no damage to tell.
    if (board.recordChanged)
        json += ",\"damageBefore\":" + jsonString(board.damageBefore) +
                ",\"damageAfter\":" + jsonString(board.damageAfter);
    return json + "}";
}

}  // namespace

// The first path is labelled "---" and the second "+++", so they have to be passed in the order in
// which the worlds were compared.
std::string diffText(const versioning::WorldDiff& diff, const std::string& before,
                     const std::string& after) {
    if (diff.same()) return before + " and " + after + " are the same\n";
    std::string text = "--- " + before + "\n+++ " + after + "\n";
    for (const ItemChange& field : diff.header) text += "world: " + fieldChange(field) + "\n";
    for (const versioning::BoardChange& board : diff.boards) {
        // A changed board is headed by its old title. Both choices are strings inside the board,
        // so the reference makes no copy and lives as long as the board does.
        const std::string& title =
            board.kind == Change::ADDED ? board.titleAfter : board.titleBefore;
        const std::string label = boardName(board.board, title);
        if (board.kind != Change::CHANGED) {
            text += label + (board.kind == Change::ADDED ? ": added" : ": removed") + "\n";
            continue;
        }
        text += label + ":\n";
        if (board.recordChanged) {
            text += "  its record differs (a damaged board is compared as its bytes)\n";
            if (!board.damageBefore.empty())
                text += "  before, damaged: " + board.damageBefore + "\n";
            if (!board.damageAfter.empty()) text += "  after, damaged: " + board.damageAfter + "\n";
            // A board compared as its bytes gets no lines for settings, tiles or stats in the
            // text; jsonBoard writes those lists all the same.
            continue;
        }
        for (const ItemChange& field : board.settings) text += "  " + fieldChange(field) + "\n";
        for (const versioning::TileRectangle& r : board.tiles) text += "  " + tileLine(r) + "\n";
        for (const versioning::StatChange& stat : board.stats) statLines(stat, text);
        if (board.statOrderChanged) text += "  its stats are in another order\n";
    }
    return text;
}

// Equal worlds still give a whole document, with same true, so a program can parse the output
// without a special case. The paths go through jsonString because they may hold quotes or
// backslashes.
std::string diffJson(const versioning::WorldDiff& diff, const std::string& before,
                     const std::string& after) {
    std::string json = "{\"before\":" + jsonString(before) + ",\"after\":" + jsonString(after) +
                       ",\"same\":" + (diff.same() ? "true" : "false") +
                       ",\"header\":" + jsonFields(diff.header) + ",\"boards\":[";
    for (size_t i = 0; i < diff.boards.size(); ++i)
        json += (i == 0 ? "" : ",") + jsonBoard(diff.boards[i]);
    return json + "]}\n";
}

}  // namespace cli
