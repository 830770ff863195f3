/*
 * Turns a laid-out world into a Graphviz graph, a JSON document or a list of sentences. worldLinks
 * comes first, since the layout is computed from its links; the other three then read the same
 * input and the finished layout, and change neither. The layout's board index is used in the
 * input's board table too, so both must come from one world. A link may name a board outside that
 * table, which is why missing targets are told apart before a title is looked up.
 */
#include "cli/map_graph.h"

#include <cstdio>
#include <set>

#include "cli/json_text.h"
#include "cli/map_picture.h"
#include "platform/cp437.h"

namespace cli {

namespace {

using namespace world_map;

// These words are the values of "placement" in the JSON, so whatever reads that output depends on
// their spelling.
const char* placementName(Placement placement) {
    switch (placement) {
        case Placement::START: return "start";
        case Placement::BY_EXIT: return "by-exit";
        case Placement::NO_ROOM: return "no-room";
        case Placement::NOT_REACHED: return "not-reached";
    }
    return "";
}

// Why board `board` does not decode; empty for one that does.
std::string damageOf(const WorldInput& input, int board) {
    // Stops at the first entry for the board. The empty text doubles as the sign of an undamaged
    // board: mapJson then writes null and mapDot adds no damage line.
    for (const world::DamagedBoard& damaged : input.parsed.damaged)
        if (damaged.board == board) return damaged.error.what;
    return {};
}

// The board must exist, as the index is not checked. Titles are held in code page 437, while the
// graph and the JSON are written in UTF-8.
std::string titleOf(const WorldInput& input, int board) {
    return platform::cp437ToUtf8(input.world().boards[static_cast<size_t>(board)].title);
}

// A Graphviz string: quotes and backslashes escaped, a line break as \n.
std::string dotString(const std::string& utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        // The backslash goes in first and the character itself follows below, so a"b becomes a\"b.
        // A line break is replaced outright, and Graphviz reads the two characters \n as a new
        // line of the label.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string node(int board) {
    return "b" + std::to_string(board);
}

std::string passageColour(uint8_t attribute) {
    // Eight bytes hold exactly the #, six hexadecimal digits and the closing zero; an 0xRRGGBB
    // value needs no more.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X",
                  static_cast<unsigned>(egaColour(passageLineColour(attribute))));
    return text;
}

// A set, so that a number named by several links gets one node in mapDot; the nodes also come out
// in ascending order.
std::set<int> missingBoards(const WorldLayout& layout) {
    std::set<int> missing;
    for (const ExitLink& exit : layout.exits)
        if (exit.toMissingBoard) missing.insert(exit.to);
    for (const PassageLink& link : layout.passages)
        if (link.toMissingBoard) missing.insert(link.passage.destination);
    return missing;
}

std::string cellText(const Passage& passage) {
    return "(" + std::to_string(passage.x) + ", " + std::to_string(passage.y) + ")";
}

std::string boardNamed(const WorldInput& input, int board) {
    return boardName(board, input.world().boards[static_cast<size_t>(board)].title);
}

std::string lacking(int board, int count) {
    return "board " + std::to_string(board) +
           ", which the world does not have (it has boards 0 to " + std::to_string(count - 1) + ")";
}

}  // namespace

std::vector<BoardLinks> worldLinks(const WorldInput& input) {
    std::vector<BoardLinks> links;
    // One entry per record, in order, so an index in the result is the board's number.
    for (const std::string_view record : input.parsed.records)
        links.push_back(readBoardLinks(record));
    return links;
}

std::string mapDot(const WorldInput& input, const WorldLayout& layout) {
    std::string dot = "digraph " + dotString(platform::cp437ToUtf8(input.world().name)) + " {\n";
    dot += "  node [shape=box];\n";
    for (size_t board = 0; board < layout.boards.size(); ++board) {
        const int number = static_cast<int>(board);
        const PlacedBoard& placed = layout.boards[board];
        const std::string damage = damageOf(input, number);
        std::string label = std::to_string(number) + "\n" + titleOf(input, number);
        if (!damage.empty()) label += "\n(damaged: " + damage + ")";
        dot += "  " + node(number) + " [label=" + dotString(label);
        // Rows are negated because Graphviz's y axis points up while the layout's rows count
        // downwards. Column 3, row 2 gives pos="6,-6!", where the ! asks neato to keep the node in
        // that place.
        dot += ", pos=\"" + std::to_string(placed.column * 2) + "," +
               std::to_string(-placed.row * 3) + "!\"";
        if (placed.placement == Placement::START) dot += ", penwidth=3";
        if (isMarked(placed.placement)) dot += ", style=dashed";
        dot += "];\n";
    }
    // Graphviz would make these nodes from the edges anyway, but labelled with the bare id, such
    // as b7. They get no pos, as the layout has no cell for them.
    for (const int board : missingBoards(layout))
        dot += "  " + node(board) +
               " [label=" + dotString(std::to_string(board) + "\n(no such board)") +
               ", style=dotted];\n";
    for (const ExitLink& exit : layout.exits) {
        dot += "  " + node(exit.from) + " -> " + node(exit.to) + " [label=\"" +
               sideName(exit.side) + "\"";
        if (exit.agreement == Agreement::DISAGREES || exit.toMissingBoard) dot += ", color=red";
        dot += "];\n";
    }
    for (const PassageLink& link : layout.passages)
        dot += "  " + node(link.from) + " -> " + node(link.passage.destination) +
               " [label=" + dotString("passage " + cellText(link.passage)) +
               ", style=dashed, color=\"" + passageColour(link.passage.colour) + "\"];\n";
    return dot + "}\n";
}

std::string mapJson(const WorldInput& input, const WorldLayout& layout) {
    std::string json = "{\"file\": " + jsonString(input.path);
    json += ", \"name\": " + jsonString(platform::cp437ToUtf8(input.world().name));
    json += ", \"startingBoard\": " + std::to_string(layout.start);
    json += ", \"columns\": " + std::to_string(layout.columns);
    json += ", \"rows\": " + std::to_string(layout.rows);
    json += ",\n\"boards\": [";
    for (size_t board = 0; board < layout.boards.size(); ++board) {
        const int number = static_cast<int>(board);
        const PlacedBoard& placed = layout.boards[board];
        const std::string damage = damageOf(input, number);
        // The separator goes before each entry, so the first has no comma and none trails after
        // the last; the other two lists do the same.
        json += std::string(board ? ",\n  " : "\n  ") + "{\"number\": " + std::to_string(number);
        json += ", \"title\": " + jsonString(titleOf(input, number));
        json += ", \"column\": " + std::to_string(placed.column);
        json += ", \"row\": " + std::to_string(placed.row);
        json += ", \"placement\": \"" + std::string(placementName(placed.placement)) + "\"";
        json += ", \"damaged\": " + (damage.empty() ? "null" : jsonString(damage)) + "}";
    }
    json += "\n],\n\"exits\": [";
    for (size_t i = 0; i < layout.exits.size(); ++i) {
        const ExitLink& exit = layout.exits[i];
        const bool known = exit.agreement != Agreement::UNKNOWN;
        json += std::string(i ? ",\n  " : "\n  ") + "{\"from\": " + std::to_string(exit.from);
        json += ", \"side\": \"" + std::string(sideName(exit.side)) + "\"";
        json += ", \"to\": " + std::to_string(exit.to);
        json += ", \"missing\": " + std::string(exit.toMissingBoard ? "true" : "false");
        json += ", \"agrees\": " + std::string(!known                                ? "null"
                                               : exit.agreement == Agreement::AGREES ? "true"
                                                                                     : "false");
        // null stands both for an unknown way back and for one that leads nowhere. "agrees" tells
        // them apart: it is null in the first case and not in the second.
        json += ", \"back\": " + (known && exit.back != 0 ? std::to_string(exit.back) : "null");
        json += ", \"beside\": " + std::string(exit.beside ? "true" : "false") + "}";
    }
    json += "\n],\n\"passages\": [";
    for (size_t i = 0; i < layout.passages.size(); ++i) {
        const PassageLink& link = layout.passages[i];
        json += std::string(i ? ",\n  " : "\n  ") + "{\"from\": " + std::to_string(link.from);
        json += ", \"x\": " + std::to_string(link.passage.x);
        json += ", \"y\": " + std::to_string(link.passage.y);
        json += ", \"colour\": " + std::to_string(link.passage.colour);
        json += ", \"to\": " + std::to_string(link.passage.destination);
        json += ", \"missing\": " + std::string(link.toMissingBoard ? "true" : "false") + "}";
    }
    return json + "\n]}\n";
}

std::vector<std::string> mapFindings(const WorldInput& input, const WorldLayout& layout) {
    const int count = input.boardCount();
    std::vector<std::string> findings;
    for (const ExitLink& exit : layout.exits) {
        const std::string its =
            boardNamed(input, exit.from) + ": its " + sideName(exit.side) + " exit leads to ";
        // Has to be tested first: boardNamed indexes the board table, which has no entry for a
        // missing target.
        if (exit.toMissingBoard) {
            findings.push_back(its + lacking(exit.to, count));
        } else if (exit.agreement == Agreement::DISAGREES) {
            // Only a number from 1 to count - 1 may go to boardNamed. With 5 boards, a way back of
            // 0 reads "nowhere", 7 is described by lacking, and 3 is looked up and named.
            const std::string back = exit.back == 0       ? std::string("nowhere")
                                     : exit.back >= count ? lacking(exit.back, count)
                                                          : boardNamed(input, exit.back);
            findings.push_back(its + boardNamed(input, exit.to) + ", whose " +
                               sideName(opposite(exit.side)) + " exit leads " +
                               (exit.back == 0 ? "" : "to ") + back);
        }
    }
    for (const PassageLink& link : layout.passages)
        if (link.toMissingBoard)
            findings.push_back(boardNamed(input, link.from) + ": the passage at " +
                               cellText(link.passage) + " leads to " +
                               lacking(link.passage.destination, count));
    return findings;
}

}  // namespace cli
