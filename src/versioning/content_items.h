// The named fields of a world's header, of a board and of a stat as the text form writes them,
// one "key value" line each: the text form's lines, the diff's names and the merge's units.
// Values are written one way only, so that two items hold the same when their texts are equal.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "versioning/world_content.h"

namespace versioning {

struct Item {
    std::string key;    // "ammo", "flag 3", "north", "cycle"
    std::string value;  // as the text form writes it
    bool raw = false;   // bytes the game does not read, shown only where unlike the writer's

    std::string line() const { return key + " " + value; }
    bool operator==(const Item&) const = default;
};
using Items = std::vector<Item>;

// The field `key`; null when the list lacks it.
const Item* findItem(const Items& items, const std::string& key);
// Its value; nothing when the list lacks it.
std::optional<std::string> valueOf(const Items& items, const std::string& key);
// The keys of the lists in the order they come, each once, those of the first list first.
std::vector<std::string> keysOf(std::initializer_list<const Items*> lists);

// Which fields a list holds: those the text form writes (flags that are not empty, stat fields
// that are not 0, bytes kept only where they are unlike what the writer writes), or every one.
enum class Shown { SET, EVERY };

// The header's fields in file order, the world name first, then the bytes the fields do not
// hold.
Items headerItems(const world::World& world, Shown shown = Shown::SET);

// Gathers a header from its lines; the fields left out keep a new world's values.
class HeaderReader {
public:
    // Fails, with the reason, for a line that is no header field.
    platform::Status take(std::string_view line);
    // The world with its fields, and its header bytes as written with the bytes given.
    world::World finish() const;

private:
    world::World world_;
    std::vector<std::pair<size_t, std::string>> bytes_;  // offset, bytes
};

// The board's title, settings and the bytes of its record the model does not hold: the title
// field, message, reserved bytes, runs and the bytes after the last stat.
Items boardItems(const BoardContent& board, Shown shown = Shown::SET);
// Takes one such line into the board; the reason when it is none.
platform::Status takeBoardItem(std::string_view line, BoardContent& board);

// A stat's fields, but for its position and program; the program length is given only when it
// is negative (the stat uses another stat's program), or 0 for every field.
Items statItems(const world::StatRecord& record, Shown shown = Shown::SET);
// Takes one such line into the stat's 33 bytes; the reason when it is none.
platform::Status takeStatItem(std::string_view line, world::StatRecord& record);

}  // namespace versioning
