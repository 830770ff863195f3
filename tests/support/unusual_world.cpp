/*
 * Builds boards and a world with odd lengths, filled padding and unused fields set, for tests of
 * how such data is handled. The specs shape most of it through world_builder; bytes beyond their
 * reach are overwritten in the finished records and file, always by equally many, so no offset
 * moves.
 */
#include "support/unusual_world.h"

#include "support/world_builder.h"

namespace testing_support {

namespace {

// Sets a stat's fields that StatSpec leaves at 0: follower, leader, pointer, reserved bytes.
std::string withUnusedFields(std::string record) {
    // The explicit length keeps the zero byte, at which a plain literal would end.
    record.replace(11, 4, std::string("\xFF\xFF\x02\x00", 4));  // follower -1, leader 2
    record.replace(17, 4, "\xDE\xAD\xBE\xEF");                  // pointer
    record.replace(25, 8, "\x01\x02\x03\x04\x05\x06\x07\x08");  // reserved
    return record;
}

}  // namespace

std::string unusualBoardRecord() {
    BoardSpec spec;
    // The text has 41 characters against a stated length of 40, and titleField fills 50 bytes.
    spec.title = "A title that is longer than 34 characters";
    spec.titleLength = 40;
    spec.titleField = spec.title + "\x01junk\xFFpad";
    // Even with the 0 run taken as nothing, the counts reach 1675, so the last run goes 175 past
    // the 1500 tiles.
    spec.runs = {{100, 21, 0x0E}, {0, 5, 5},   {100, 21, 0x0E}, {255, 0, 0},    {255, 0, 0},
                 {255, 0, 0},     {255, 0, 0}, {200, 22, 0x0C}, {255, 19, 0x1F}};
    spec.maxShots = 7;
    spec.exits = {1, 0, 0, 0};
    spec.message = std::string("\x05Hello") + std::string(53, '\0') + "\x0C\x07";
    spec.reserved = "RESERVED\x01\x02\x03\x04\x05\x06\x07\x08";
    StatSpec odd{.x = 12, .y = 3, .cycle = 3, .p1 = 2, .program = "@Odd\r#end\rlast line"};
    // In the ZZT format a negative program length names the stat whose program is shared: -3 in
    // stat 2 means stat 3, counted from 0, the one with text.
    spec.stats = {withUnusedFields(statRecord(30, 13)), statRecord(0, 0),
                  statRecord(StatSpec{.x = 5, .y = 5, .cycle = 1, .programLength = -3}),
                  withUnusedFields(statRecord(odd))};
    spec.trailing = std::string("TRAILING\x00\xFF", 10);
    return boardRecord(spec);
}

std::string damagedBoardRecord() {
    BoardSpec spec;
    spec.title = "Damaged";
    spec.runs = {{255, 0, 0}, {255, 0, 0}, {255, 0, 0}};  // 765 of the 1500 tiles
    spec.stats = {};
    spec.statCountField = 0;
    return boardRecord(spec);
}

std::string unusualWorld(const std::vector<std::string>& more) {
    BoardSpec plain;
    plain.title = "Plain board";
    plain.stats = {statRecord(30, 13), statRecord(10, 5, "@Guard\r#end\r:touch\rHello!\r")};
    // Five runs of 255 and one of 225 make exactly 1500 tiles.
    plain.runs = {{255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {225, 0, 0}};
    // Boards count from 0, so the caller's own start at 2.
    std::vector<std::string> boards = {unusualBoardRecord(), boardRecord(plain)};
    boards.insert(boards.end(), more.begin(), more.end());

    WorldSpec spec;
    spec.name = "ODD";
    spec.flags[1] = "LONGFLAGNAME12345678";
    spec.fontField = std::string("\0JUNK\x7F\x01", 7);
    spec.signature = "Another editor wrote this\x01\x02\x03";
    std::string file = worldFile(spec, boards);
    file.replace(25, 2, "\x12\x34");
    file.replace(262, 2, "\xAB\xCD");
    file.replace(265, 2, "\x01\x02");
    // The name's length byte is at 29 and "ODD" fills 30 to 32, so the padding starts at 33.
    file.replace(29 + 1 + 3, 6, "WORLD2");  // padding after the name
    file.replace(50 + 1, 6, "SECRET");      // flag 1: empty, "SECRET" in its padding
    // Flags take 21 bytes each, a length and 20 characters, so a length of 30 reaches into the
    // next flag.
    file[50 + 21] = 30;                     // flag 2's length byte says 30
    return file;
}

}  // namespace testing_support
