// What the world screens tell the user when a file cannot be opened, is opened only in part
// or cannot be written: whole sentences in a world builder's words, broken into lines that
// fit the message box.
#pragma once

#include <string>
#include <vector>

#include "world/format/format_error.h"
#include "world/format/world_file.h"

namespace world {

constexpr size_t MESSAGE_WIDTH = 54;  // the widest line the message box shows whole

// Each paragraph broken between words into lines of at most MESSAGE_WIDTH characters; a
// word longer than a line (a long path) is broken where it must be.
std::vector<std::string> messageLines(const std::vector<std::string>& paragraphs);

// A file that exists but was refused, with the reason.
std::vector<std::string> refusedFileMessage(const std::string& fileName, const std::string& why);
// A world opened with boards left out, damaged boards kept, or both; empty when it was
// opened whole and undamaged. `openedAs` is the file name the world now has.
std::vector<std::string> openedWorldMessage(const std::string& fileName, const ParsedWorld& parsed,
                                            const std::string& openedAs);
// A board that B cannot open because its record is damaged.
std::vector<std::string> damagedBoardMessage(int board, const std::string& title,
                                             const FormatError& error);
// A refusal's message (refusedFileMessage) with the sentence that a new world was started in
// its place under `newName`.
std::vector<std::string> refusedForNewWorldMessage(std::vector<std::string> refusal,
                                                   const std::string& newName);
// A world named at start-up that is not there yet.
std::vector<std::string> newWorldMessage(const std::string& fileName);
// A file that could not be written: what, why, and that nothing changed.
std::vector<std::string> writeFailedMessage(const std::string& heading, const std::string& why);

}  // namespace world
