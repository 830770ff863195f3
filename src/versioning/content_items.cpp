/*
 * Turns a world header, a board's settings and a stat record into lists of keyed text items, and
 * reads such lines back into the same structures. Tables of keys, positions and widths serve both
 * directions, so a field is written and read under one name. Bytes that the plain fields can't
 * express are compared with what the writer would produce and can be left out where they agree.
 * Board and stat lines go straight into the structure given, while HeaderReader holds raw bytes
 * back until finish, which must come after the last line. A line that can't be taken gives a
 * failure with its reason.
 */
#include "versioning/content_items.h"

#include <iterator>
#include <set>

#include "versioning/text_values.h"
#include "world/format/world_header.h"

namespace versioning {

using platform::Failure;
using platform::Result;
using platform::Status;

namespace {

using world::World;

// The member pointer lets headerItems read and HeaderReader::take write the same field from one
// table entry.
struct WordField {
    const char* key;
    int16_t World::*member;
};
// The header's 16-bit fields in file order; the key bytes come after the first two.
constexpr WordField WORD_FIELDS[] = {
    {"ammo", &World::ammo},
    {"gems", &World::gems},
    {"health", &World::health},
    {"starting-board", &World::startingBoard},
    {"torches", &World::torches},
    {"torch-cycles", &World::torchCycles},
    {"energizer-cycles", &World::energizerCycles},
    {"score", &World::score},
    {"time-passed", &World::timePassed},
};
// The key bytes come after ammo and gems, so headerItems puts their item in front of entry 2,
// health.
constexpr size_t WORDS_BEFORE_KEYS = 2;

using world::FLAGS_OFFSET;
using world::NAME_OFFSET;
// Also the distance from one flag's field to the next.
constexpr size_t TEXT_FIELD = world::TEXT_FIELD_SIZE;

// The header's bytes that its fields do not hold, or not all of.
struct HeaderBytes {
    const char* key;
    size_t offset;
    size_t size;
};
// Renaming a key here makes lines written under the old one fail as an unknown field.
constexpr HeaderBytes UNUSED_BYTES[] = {
    {"unused-25", world::FIRST_MARK_OFFSET, world::SPARE_SIZE},
    {"unused-262", world::SECOND_MARK_OFFSET, world::SPARE_SIZE},
    {"unused-265", world::SPARE_OFFSET, world::SPARE_SIZE},
    {"font-field", world::FONT_NAME_OFFSET, world::FONT_NAME_LENGTH},
    {"signature", world::SIGNATURE_OFFSET, world::SIGNATURE_SIZE},
};

// Indexes count from 0 and the text from 1: index 0 with "flag" gives "flag 1". HeaderReader::take
// subtracts the 1 again.
std::string flagKey(const char* word, size_t index) {
    return std::string(word) + " " + std::to_string(index + 1);
}

// The bytes as an item, unless only the bytes unlike the writer's are shown and they are not.
void addBytes(Items& items, Shown shown, std::string key, std::string_view bytes,
              std::string_view written) {
    // Leaving out bytes equal to the writer's loses nothing, since the readers fall back on the
    // writer's bytes where no line gives others.
    if (shown == Shown::EVERY || bytes != written)
        items.push_back({std::move(key), byteNotation(bytes), true});
}

std::string number(long value) {
    return std::to_string(value);
}

// Sets the range as well as the size: a BYTE is 0 to 255, a WORD is signed, -32768 to 32767.
enum class Width { BYTE, WORD };

struct StatField {
    const char* key;
    int position;
    Width width;
};
// The order here is the order of the items. The stat's own position is not among them, so a stat
// line can't move a stat, and program-length is handled apart because a positive one follows from
// the program's text.
constexpr StatField STAT_NUMBERS[] = {
    {"x-step", world::statfield::X_STEP, Width::WORD},
    {"y-step", world::statfield::Y_STEP, Width::WORD},
    {"cycle", world::statfield::CYCLE, Width::WORD},
    {"p1", world::statfield::P1, Width::BYTE},
    {"p2", world::statfield::P2, Width::BYTE},
    {"p3", world::statfield::P3, Width::BYTE},
    {"follower", world::statfield::FOLLOWER, Width::WORD},
    {"leader", world::statfield::LEADER, Width::WORD},
    {"under-element", world::statfield::UNDER_ELEMENT, Width::BYTE},
    {"under-colour", world::statfield::UNDER_COLOUR, Width::BYTE},
    {"program-position", world::statfield::PROGRAM_POSITION, Width::WORD},
};
struct StatBytes {
    const char* key;
    // Counts from 1, so 1 is taken off wherever it is used as an index into the record.
    int position;
    size_t size;
};
constexpr StatBytes STAT_BYTES[] = {{"pointer", world::statfield::POINTER, 4},
                                    {"reserved", world::statfield::RESERVED, 8}};
constexpr const char* PROGRAM_LENGTH_KEY = "program-length";
// In the order of the settings' exits array: the index of a name is the index of its exit.
constexpr const char* EXIT_KEYS[] = {"north", "south", "west", "east"};

// The one value a field's line holds after the field's name; the reason when it holds
// anything else.
Result<long> wholeNumber(ValueReader& reader, long min, long max) {
    const std::optional<long> value = reader.number(min, max);
    // The check for the end refuses a line with something behind the number, such as "5 6".
    if (value && reader.atEnd()) return *value;
    return Failure{"expected a number from " + number(min) + " to " + number(max)};
}

// The ranges match the field types, so the callers' casts to 8 or 16 bits lose nothing.
Result<long> wholeNumber(ValueReader& reader, Width width) {
    return width == Width::BYTE ? wholeNumber(reader, 0, 255) : wholeNumber(reader, -32768, 32767);
}

Result<std::string> wholeText(ValueReader& reader, size_t limit) {
    std::optional<std::string> value = reader.quotedText();
    if (!value || !reader.atEnd()) return Failure{"expected a text in quotes"};
    // The limit applies to the text itself, after the quotes have been taken off.
    if (value->size() > limit)
        return Failure{"the text is longer than the field's " + number(static_cast<long>(limit)) +
                       " characters"};
    return std::move(*value);
}

// Bytes, `size` of them unless it is 0.
Result<std::string> wholeBytes(ValueReader& reader, size_t size) {
    std::optional<std::string> value = reader.bytes();
    if (!value)
        return Failure{"expected bytes: hexadecimal pairs, HH*N repeats or texts in quotes"};
    // Areas of fixed size need the exact count: a shorter or longer value would shift the bytes
    // behind it when it replaces part of a record.
    if (size != 0 && value->size() != size)
        return Failure{"the field holds " + number(static_cast<long>(size)) + " bytes, not " +
                       number(static_cast<long>(value->size()))};
    return std::move(*value);
}

// What a field's value came to: taken, or why not.
template <typename T>
Status taken(const Result<T>& value) {
    // Drops the value and keeps the outcome. It can be called after the value has been moved out,
    // because it looks only at whether there was one.
    if (!value) return value.error();
    return {};
}

std::string unknownField(const char* what, ValueReader& reader) {
    // Names just the first word: "speed 3" is reported as "speed". Without a blank, find returns
    // npos and substr takes the whole rest.
    const std::string_view rest = reader.rest();
    return "no field of " + std::string(what) + " is called \"" +
           std::string(rest.substr(0, rest.find(' '))) + "\"";
}

}  // namespace

// The first item with the key, or null. The pointer goes into `items` and is good only as long as
// that list isn't changed.
const Item* findItem(const Items& items, const std::string& key) {
    for (const Item& item : items)
        if (item.key == key) return &item;
    return nullptr;
}

std::optional<std::string> valueOf(const Items& items, const std::string& key) {
    const Item* item = findItem(items, key);
    // An item with an empty value gives an empty text, a missing item gives nothing; the two stay
    // distinct.
    return item ? std::optional(item->value) : std::nullopt;
}

// The union of the keys in order of first appearance: lists with a, b and b, c give a, b, c. The
// set only answers whether a key was seen, as its own order would be alphabetical.
std::vector<std::string> keysOf(std::initializer_list<const Items*> lists) {
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const Items* items : lists)
        for (const Item& item : *items)
            if (seen.insert(item.key).second) keys.push_back(item.key);
    return keys;
}

// The readable fields come first, then the raw areas in which the header as read differs from the
// one the writer would make of those fields.
Items headerItems(const World& world, Shown shown) {
    Items items;
    items.push_back({"name", inQuotes(world.name)});
    for (size_t i = 0; i < std::size(WORD_FIELDS); ++i) {
        if (i == WORDS_BEFORE_KEYS) {
            std::string keys;
            for (const uint8_t key : world.keys) keys += (keys.empty() ? "" : " ") + number(key);
            items.push_back({"keys", keys});
        }
        items.push_back({WORD_FIELDS[i].key, number(world.*WORD_FIELDS[i].member)});
    }
    items.push_back({"savegame", number(world.savegameFlag)});
    items.push_back({"font", inQuotes(world.fontFileName)});
    // An empty flag gets a line only when everything is to be shown.
    for (size_t i = 0; i < world::FLAG_COUNT; ++i)
        if (shown == Shown::EVERY || !world.flags[i].empty())
            items.push_back({flagKey("flag", i), inQuotes(world.flags[i])});

    const std::string written = world::writtenHeader(world);
    // A world that has no complete header from a file is compared with its own written form, so no
    // area differs and raw bytes appear only with Shown::EVERY.
    const std::string_view read =
        world.headerAsRead.size() == world::WORLD_HEADER_SIZE ? world.headerAsRead : written;
    // Takes and returns views, so nothing is copied; both headers live until the function ends.
    const auto area = [](std::string_view header, size_t offset, size_t size) {
        return header.substr(offset, size);
    };
    // Differs when the field holds something the name alone doesn't tell, such as other bytes
    // behind the end of the text.
    addBytes(items, shown, "name-field", area(read, NAME_OFFSET, TEXT_FIELD),
             area(written, NAME_OFFSET, TEXT_FIELD));
    for (size_t i = 0; i < world::FLAG_COUNT; ++i) {
        // For i = 2 this is two fields past FLAGS_OFFSET, shown as "flag-field 3".
        const size_t offset = FLAGS_OFFSET + i * TEXT_FIELD;
        addBytes(items, shown, flagKey("flag-field", i), area(read, offset, TEXT_FIELD),
                 area(written, offset, TEXT_FIELD));
    }
    for (const HeaderBytes& bytes : UNUSED_BYTES)
        addBytes(items, shown, bytes.key, area(read, bytes.offset, bytes.size),
                 area(written, bytes.offset, bytes.size));
    return items;
}

// Tries the known keys one after another and hands the rest of the line to the first that fits.
// This relies on word() matching whole words, as "name" is tried before "name-field", and on its
// leaving the line unread when it doesn't match.
Status HeaderReader::take(std::string_view line) {
    ValueReader reader(line);
    const auto text = [&](std::string& into, size_t limit) {
        Result<std::string> value = wholeText(reader, limit);
        // Stored only on success, so a bad line leaves the field as it was.
        if (value) into = std::move(*value);
        return taken(value);
    };
    const auto bytes = [&](size_t offset, size_t size) {
        Result<std::string> value = wholeBytes(reader, size);
        // Set aside with its offset instead of applied, because a field line that comes later
        // would change the header underneath.
        if (value) bytes_.emplace_back(offset, std::move(*value));
        return taken(value);
    };
    const auto flagIndex = [&]() -> Result<size_t> {
        // Reads only the number and leaves the flag's text or bytes for the caller: "flag 3" gives
        // index 2.
        const std::optional<long> flag = reader.number(1, world::FLAG_COUNT);
        if (!flag) return Failure{"expected a flag number, 1 to 10"};
        return static_cast<size_t>(*flag - 1);
    };

    if (reader.word("name")) return text(world_.name, world::NAME_LENGTH);
    if (reader.word("font")) return text(world_.fontFileName, world::FONT_NAME_LENGTH);
    if (reader.word("flag")) {
        const Result<size_t> index = flagIndex();
        return index ? text(world_.flags[*index], world::NAME_LENGTH) : taken(index);
    }
    for (const WordField& field : WORD_FIELDS) {
        if (!reader.word(field.key)) continue;
        const Result<long> value = wholeNumber(reader, Width::WORD);
        if (value) world_.*field.member = static_cast<int16_t>(*value);
        return taken(value);
    }
    if (reader.word("keys")) {
        // Fills the keys in order. An eighth number stays unread, and the check for the end then
        // refuses the line.
        for (uint8_t& key : world_.keys) {
            const std::optional<long> value = reader.number(0, 255);
            if (!value) break;
            key = static_cast<uint8_t>(*value);
        }
        if (reader.atEnd()) return {};
        return Failure{"expected the seven key bytes, 0 to 255 each"};
    }
    if (reader.word("savegame")) {
        const Result<long> value = wholeNumber(reader, Width::BYTE);
        if (value) world_.savegameFlag = static_cast<uint8_t>(*value);
        return taken(value);
    }
    if (reader.word("name-field")) return bytes(NAME_OFFSET, TEXT_FIELD);
    if (reader.word("flag-field")) {
        const Result<size_t> index = flagIndex();
        // The raw field of flag 3 starts 2 × TEXT_FIELD bytes after FLAGS_OFFSET.
        return index ? bytes(FLAGS_OFFSET + *index * TEXT_FIELD, TEXT_FIELD) : taken(index);
    }
    for (const HeaderBytes& area : UNUSED_BYTES)
        if (reader.word(area.key)) return bytes(area.offset, area.size);
    return Failure{unknownField("the world", reader)};
}

// Works on a copy, so the reader itself is unchanged and can take more lines and finish again.
World HeaderReader::finish() const {
    World world = world_;
    // Must come before the raw areas are laid over it: the writer's header is the ground, and the
    // other way round it would wipe them out.
    world.headerAsRead = world::writtenHeader(world);
    for (const auto& [offset, bytes] : bytes_)
        world.headerAsRead.replace(offset, bytes.size(), bytes);
    return world;
}

// Settings are listed whatever their value; the raw parts of the layout go through addBytes, which
// can leave them out.
Items boardItems(const BoardContent& board, Shown shown) {
    const world::BoardSettings& settings = board.board.settings;
    const world::RecordLayout& layout = board.layout;
    Items items;
    items.push_back({"title", inQuotes(board.title)});
    const auto bytes = [&](const char* key, const std::optional<std::string>& kept,
                           const std::string& written) {
        // A part that the layout doesn't hold counts as the writer's own, so it is shown only with
        // Shown::EVERY.
        addBytes(items, shown, key, kept.value_or(written), written);
    };
    bytes("title-field", layout.titleField, world::writtenTitleField(board.title));
    items.push_back({"max-shots", number(settings.maxShots)});
    items.push_back({"dark", number(settings.dark)});
    for (size_t i = 0; i < std::size(EXIT_KEYS); ++i)
        items.push_back({EXIT_KEYS[i], number(settings.exits[i])});
    items.push_back({"restart-when-zapped", number(settings.restartWhenZapped)});
    items.push_back({"time-limit", number(settings.timeLimit)});
    bytes("message", layout.message, world::writtenMessage());
    bytes("reserved", layout.reserved, world::writtenReserved());
    // Compared with the encoding of the board's present tiles, so runs that were split differently
    // are kept even though they may stand for the same tiles.
    bytes("runs", layout.tileRuns, world::encodeTiles(board.board));
    // The writer adds nothing after the stats, so a single byte there is enough for an item.
    bytes("after-stats", layout.tail, "");
    return items;
}

// Changes the board in place, one field for each line; a line that fails leaves the board as it
// was.
Status takeBoardItem(std::string_view line, BoardContent& board) {
    ValueReader reader(line);
    world::BoardSettings& settings = board.board.settings;
    world::RecordLayout& layout = board.layout;
    const auto byteSetting = [&](uint8_t& into) {
        const Result<long> value = wholeNumber(reader, Width::BYTE);
        if (value) into = static_cast<uint8_t>(*value);
        return taken(value);
    };
    // Setting the optional marks this part as kept from the text, in place of what the writer
    // would make.
    const auto bytes = [&](std::optional<std::string>& into, size_t size) {
        Result<std::string> value = wholeBytes(reader, size);
        if (value) into = std::move(*value);
        return taken(value);
    };

    if (reader.word("title")) {
        Result<std::string> title = wholeText(reader, world::TITLE_LENGTH);
        if (title) board.title = std::move(*title);
        return taken(title);
    }
    if (reader.word("title-field")) return bytes(layout.titleField, 1 + world::TITLE_FIELD);
    if (reader.word("max-shots")) return byteSetting(settings.maxShots);
    if (reader.word("dark")) return byteSetting(settings.dark);
    for (size_t i = 0; i < std::size(EXIT_KEYS); ++i)
        if (reader.word(EXIT_KEYS[i])) return byteSetting(settings.exits[i]);
    if (reader.word("restart-when-zapped")) return byteSetting(settings.restartWhenZapped);
    if (reader.word("time-limit")) {
        const Result<long> value = wholeNumber(reader, Width::WORD);
        if (value) settings.timeLimit = static_cast<int16_t>(*value);
        return taken(value);
    }
    if (reader.word("message")) return bytes(layout.message, world::MESSAGE_AND_REENTRY);
    if (reader.word("reserved")) return bytes(layout.reserved, world::RESERVED_BYTES);
    // Size 0 accepts any length, because the number of runs depends on the tiles. Nothing here
    // checks that they fit the board's tiles.
    if (reader.word("runs")) return bytes(layout.tileRuns, 0);
    if (reader.word("after-stats")) {
        // The tail is a plain string and not an optional, so the `bytes` helper can't fill it.
        Result<std::string> tail = wholeBytes(reader, 0);
        if (tail) layout.tail = std::move(*tail);
        return taken(tail);
    }
    return Failure{unknownField("a board", reader)};
}

// Fields that are zero are left out unless everything is shown. To read such items back,
// takeStatItem needs a record in which those fields are zero already.
Items statItems(const world::StatRecord& record, Shown shown) {
    const bool every = shown == Shown::EVERY;
    Items items;
    for (const StatField& field : STAT_NUMBERS) {
        const long value = field.width == Width::BYTE ? world::statByte(record, field.position)
                                                      : world::statWord(record, field.position);
        if (every || value != 0) items.push_back({field.key, number(value)});
    }
    // A positive length is left out even with Shown::EVERY, since the program's lines determine
    // it: 120 gives no item, -3 gives "-3", and 0 appears only when everything is shown.
    if (const int16_t length = world::statWord(record, world::statfield::PROGRAM_LENGTH);
        length < 0 || (every && length == 0))
        items.push_back({PROGRAM_LENGTH_KEY, number(length)});
    for (const StatBytes& field : STAT_BYTES) {
        const std::string bytes =
            record.substr(static_cast<size_t>(field.position - 1), field.size);
        // Raw fields follow the rule of the numbers: a run of zero bytes counts as nothing to
        // show.
        if (every || bytes != std::string(field.size, '\0'))
            items.push_back({field.key, byteNotation(bytes)});
    }
    return items;
}

// Writes into the fixed part of `record`, which must already have its full size, as the fields are
// overwritten in place and not appended.
Status takeStatItem(std::string_view line, world::StatRecord& record) {
    ValueReader reader(line);
    for (const StatField& field : STAT_NUMBERS) {
        if (!reader.word(field.key)) continue;
        const Result<long> value = wholeNumber(reader, field.width);
        // Returned before the record is touched, so a bad value changes nothing.
        if (!value) return value.error();
        if (field.width == Width::BYTE)
            world::setStatByte(record, field.position, static_cast<uint8_t>(*value));
        else
            world::setStatWord(record, field.position, static_cast<int16_t>(*value));
        return {};
    }
    if (reader.word(PROGRAM_LENGTH_KEY)) {
        // A positive length is the length of the program's lines.
        const Result<long> value = wholeNumber(reader, -32768, -1);
        if (value)
            world::setStatWord(record, world::statfield::PROGRAM_LENGTH,
                               static_cast<int16_t>(*value));
        return taken(value);
    }
    for (const StatBytes& field : STAT_BYTES) {
        if (!reader.word(field.key)) continue;
        const Result<std::string> value = wholeBytes(reader, field.size);
        // wholeBytes has checked the size, so as many bytes go in as come out and the fields
        // behind keep their positions.
        if (value) record.replace(static_cast<size_t>(field.position - 1), field.size, *value);
        return taken(value);
    }
    return Failure{unknownField("a stat", reader)};
}

}  // namespace versioning
