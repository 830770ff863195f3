// A world with unusual bytes in every place of its file that the model does not hold: the
// header's unused words, padding after the world name and the flags, a flag whose length byte
// says more than its field holds, bytes after the font name's end, another editor's signature;
// and boards with a title longer than 34 characters, padding after a title, runs that are not
// the writer's (split, empty and overshooting), message, re-entry and reserved bytes, stats
// with follower, leader, pointer and reserved bytes, a stat off the grid, a stat using
// another's program, a program whose last line has no line end and bytes after the last stat.
// Built byte by byte by the tests' world builder, never by the program's writer.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Board 0 holds the unusual record, board 1 an ordinary one with an object at (10, 5) whose
// program is "@Guard", "#end", ":touch", "Hello!"; the boards in `more` follow them.
std::string unusualWorld(const std::vector<std::string>& more = {});

// Board 0's record alone.
std::string unusualBoardRecord();

// A record that does not decode (its runs stop short of the board), kept as it is.
std::string damagedBoardRecord();

}  // namespace testing_support
