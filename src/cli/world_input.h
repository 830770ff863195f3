// A world file as the command-line tools read it: taken apart by the editor's own reader,
// with nothing changed on disk.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "versioning/world_content.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"

namespace cli {

// A board's four exits, in the order of its settings.
inline constexpr const char* EXIT_NAMES[4] = {"north", "south", "west", "east"};

struct WorldInput {
    std::string path;                    // as the user gave it
    std::unique_ptr<std::string> bytes;  // what was read; the parsed records point into it
    world::ParsedWorld parsed;

    const world::World& world() const { return parsed.world; }
    int boardCount() const { return parsed.world.boardCount; }
    // Board `index` (0..boardCount − 1) decoded from its record; refused for a damaged one.
    world::Parsed<world::DecodedBoard> decodeBoard(int index) const;
    // True when every board decodes and the whole file was taken.
    bool isUndamaged() const { return parsed.damaged.empty() && parsed.isWhole(); }
};

// Reads and parses the world file at `path`. Nothing when it is missing, no regular file,
// unreadable or refused by the reader; the failure then says why, naming the file.
platform::Result<WorldInput> readWorld(const std::string& path);

// True when the host path names the world file itself, whichever spellings name them.
bool isWorldFile(const WorldInput& input, const std::string& hostPath);

// "board 3 \"Title\"" for messages, the title (code page 437) in UTF-8; no title for an empty one.
std::string boardName(int board, const std::string& title);

// Reads the world at `path` whole, every byte of it taken (damaged boards are kept as they are),
// for the tools that write it again or compare it. When it cannot be read whole, the failure
// says why, naming the file.
platform::Result<versioning::WorldContent> readWholeWorld(const std::string& path);

// What of the file the reader left out, in a sentence.
std::string unreadPartText(const world::UnreadPart& unread);

// A sentence for each board that does not decode and for the part of the file not read;
// none for a world read whole.
std::vector<std::string> damageReport(const WorldInput& input);

}  // namespace cli
