/*
 * Turns plain descriptions of stats, boards and worlds into bytes by appending fields to a string
 * in file order. A finished stat record goes as text into a BoardSpec, and the finished board
 * record goes as text to worldFile; both are copied in as given, without a look inside. Lengths
 * and counts are worked out from the data unless the spec overrides them, so a test can make a
 * record claim something other than what it holds.
 */
#include "support/world_builder.h"

#include <algorithm>
#include <array>
#include <utility>

namespace testing_support {

namespace {

void putByte(std::string& out, int value) {
    out += static_cast<char>(static_cast<uint8_t>(value));
}

void putWord(std::string& out, int value) {
    putByte(out, value & 0xFF);
    putByte(out, (value >> 8) & 0xFF);
}

// The length byte takes the size of the whole text even when the field cuts it: 25 characters at
// width 20 write 25 and then the first 20. "ABC" writes 3, the letters and 17 blanks.
void putText(std::string& out, const std::string& text, size_t width) {
    putByte(out, static_cast<int>(text.size()));
    out += text.substr(0, width);
    // Both sizes are unsigned, so without the min a text longer than the field would wrap to a
    // huge count of blanks.
    out.append(width - std::min(width, text.size()), ' ');
}

}  // namespace

std::vector<TileRun> uniformRuns(uint8_t element, uint8_t colour) {
    std::vector<TileRun> runs(5, TileRun{255, element, colour});
    runs.push_back({225, element, colour});
    return runs;
}

std::vector<TileRun> runsWith(const std::vector<PlacedTile>& tiles, uint8_t fillElement,
                              uint8_t fillColour) {
    std::array<std::pair<uint8_t, uint8_t>, 1500> cells{};
    cells.fill({fillElement, fillColour});
    // Cells run along the rows from 0, so (10, 5) is 4 * 60 + 9 = 249. The index is not checked: x
    // must be 1 to 60 and y 1 to 25. Of two tiles at one place the later wins.
    for (const PlacedTile& tile : tiles)
        cells[static_cast<size_t>((tile.y - 1) * 60 + tile.x - 1)] = {tile.element, tile.colour};
    return runsOf(cells);
}

std::vector<TileRun> runsOf(const std::array<std::pair<uint8_t, uint8_t>, 1500>& cells) {
    std::vector<TileRun> runs;
    for (const auto& [element, colour] : cells) {
        // A count is one byte, so 300 equal cells become runs of 255 and 45. A run may carry on
        // from one row into the next.
        if (!runs.empty() && runs.back().element == element && runs.back().colour == colour &&
            runs.back().count < 255)
            ++runs.back().count;
        else
            runs.push_back({1, element, colour});
    }
    return runs;
}

std::string statRecord(const StatSpec& spec) {
    std::string record(33, '\0');
    // Byte positions as the record lays them out, 1-based.
    const auto byte = [&](int position, uint8_t value) {
        record[position - 1] = static_cast<char>(value);
    };
    // Low byte first, so a word at 22 fills bytes 22 and 23.
    const auto word = [&](int position, int16_t value) {
        byte(position, static_cast<uint8_t>(value & 0xFF));
        byte(position + 1, static_cast<uint8_t>((value >> 8) & 0xFF));
    };
    byte(1, spec.x);
    byte(2, spec.y);
    word(3, spec.xStep);
    word(5, spec.yStep);
    word(7, spec.cycle);
    byte(9, spec.p1);
    byte(10, spec.p2);
    byte(11, spec.p3);
    byte(16, spec.underElement);
    byte(17, spec.underColour);
    word(22, spec.programPosition);
    // An override changes only the stated length; the program is still appended whole.
    word(24, spec.programLength.value_or(static_cast<int16_t>(spec.program.size())));
    return record + spec.program;
}

std::string statRecord(uint8_t x, uint8_t y, const std::string& program,
                       std::optional<int16_t> programLength) {
    return statRecord(
        {.x = x, .y = y, .cycle = 1, .program = program, .programLength = programLength});
}

std::string boardRecord(const BoardSpec& spec) {
    std::string body;
    putByte(body, spec.titleLength.value_or(static_cast<uint8_t>(spec.title.size())));
    std::string field = spec.titleField.empty() ? spec.title : spec.titleField;
    field.resize(50, ' ');
    body += field;
    for (const TileRun& run : spec.runs) {
        putByte(body, run.count);
        putByte(body, run.element);
        putByte(body, run.colour);
    }
    putByte(body, spec.maxShots);
    putByte(body, spec.dark);
    for (uint8_t exit : spec.exits) putByte(body, exit);
    putByte(body, spec.restartWhenZapped);
    // Either branch adds 61 bytes, which keeps the fields after it in place.
    if (spec.message.empty()) {
        putByte(body, 0);  // message length; message and re-entry bytes as this program writes them
        body.append(60, ' ');
    } else {
        std::string message = spec.message;
        message.resize(61, '\0');
        body += message;
    }
    putWord(body, spec.timeLimit);
    std::string reserved = spec.reserved.empty() ? std::string(16, ' ') : spec.reserved;
    reserved.resize(16, '\0');
    body += reserved;
    // The count leaves out one stat, so the default single stat writes 0.
    putWord(body, spec.statCountField.value_or(static_cast<int16_t>(spec.stats.size()) - 1));
    for (const std::string& stat : spec.stats) body += stat;
    body += spec.trailing;

    std::string record;
    // The size excludes its own two bytes, which is why the body is built first. A default spec
    // gives 190: 51 title, 18 runs, 7 settings, 61 message, 2 time limit, 16 reserved, 2 stat
    // count and 33 stat.
    putWord(record, spec.recordSizeField.value_or(static_cast<int16_t>(body.size())));
    return record + body;
}

std::string worldFile(const WorldSpec& spec, const std::vector<std::string>& boards) {
    std::string header;
    putByte(header, 255);
    putByte(header, 255);
    putWord(header, spec.boardCountField.value_or(static_cast<int16_t>(boards.size()) - 1));
    putWord(header, spec.ammo);
    putWord(header, spec.gems);
    for (uint8_t key : spec.keys) putByte(header, key);
    putWord(header, spec.health);
    putWord(header, spec.startingBoard);
    putWord(header, spec.torches);
    putWord(header, spec.torchCycles);
    putWord(header, spec.energizerCycles);
    putWord(header, 0);
    putWord(header, spec.score);
    putText(header, spec.name, 20);
    for (const std::string& flag : spec.flags) putText(header, flag, 20);
    putWord(header, spec.timePassed);
    putWord(header, 0);
    putByte(header, spec.savegameFlag);
    putWord(header, 0);
    // The header holds 267 bytes by now; 12 for the font and 233 for the signature bring it to
    // 512.
    std::string font = spec.fontField;
    font.resize(12, '\0');
    header += font;
    std::string signature = spec.signature;
    signature.resize(233, ' ');
    header += signature;

    std::string file = header;
    for (const std::string& board : boards) file += board;
    return file;
}

int wordAt(const std::string& bytes, size_t offset) {
    // The bytes are made unsigned before they are joined, or a low byte of 0x80 and up would
    // spread its sign over the high one. The last cast brings the sign back: FF FF reads as -1.
    return static_cast<int16_t>(static_cast<uint16_t>(
        static_cast<uint8_t>(bytes[offset]) | (static_cast<uint8_t>(bytes[offset + 1]) << 8)));
}

}  // namespace testing_support
