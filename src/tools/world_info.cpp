/*
 * Lets the user edit the world's header values in a WorldInfo copy and writes them back to the
 * session when the dialog closes. In the copy, keys and flags live as packed strings beside the
 * header, and the drawing and editing code reads them from there. Choosing a starting board ends
 * the dialog with its own result, upon which the command looks up the new title and opens the
 * dialog again. A chosen font is installed on the machine at once, while the world itself changes
 * only at the end.
 */
#include "tools/world_info.h"

#include <algorithm>
#include <iterator>

#include "dialogs/box.h"
#include "dialogs/edit_field.h"
#include "dialogs/file_selector.h"
#include "dialogs/message_box.h"
#include "dialogs/number_field.h"
#include "dialogs/pointer_menu.h"
#include "font/font_install.h"
#include "font/font_programs.h"
#include "font/glyphs/font_file.h"
#include "platform/attributes.h"
#include "platform/dos_files.h"
#include "world/board_list.h"
#include "world/world_font.h"

namespace tools {

using namespace dialogs;
using namespace platform;
using world::FLAG_COUNT;
using world::KEY_COUNT;
using world::NAME_LENGTH;

namespace {

// A packed flag is one length byte and NAME_LENGTH characters, so flag n begins at (n - 1) *
// PACKED_FLAG.
constexpr size_t PACKED_FLAG = 1 + NAME_LENGTH;

// Pointer indices; the screen row is the index + 2.
enum Row {
    // The order here is the order on screen, and the same index selects label, value and action. A
    // row inserted in the middle moves the ones below it down.
    NAME,
    STARTING_BOARD,
    FONT_FILE,
    KEYS,
    FIRST_FLAG,
    LAST_FLAG = FIRST_FLAG + FLAG_COUNT - 1,
    FIRST_COUNTER,
    LAST_COUNTER = FIRST_COUNTER + 7,
    SAVEGAME,
    ROW_COUNT,
};

// The counters in the order of their rows.
constexpr int16_t world::World::*const COUNTERS[] = {
    &world::World::ammo,
    &world::World::gems,
    &world::World::health,
    &world::World::torches,
    &world::World::score,
    &world::World::torchCycles,
    &world::World::energizerCycles,
    &world::World::timePassed,
};
// Indexed like COUNTERS by index - FIRST_COUNTER, so both tables must keep the same order.
constexpr const char* COUNTER_LABELS[] = {
    "Ammo:",  "Gems:",         "Health:",          "Torches:",
    "Score:", "Torch cycles:", "Energize cycles:", "Time passed:",
};
// Ties the pointer table to the enum: rows FIRST_COUNTER to LAST_COUNTER need eight members.
static_assert(std::size(COUNTERS) == LAST_COUNTER - FIRST_COUNTER + 1);

constexpr ScreenRect BOX{1, 1, 25, 60};
constexpr int POINTER_COLUMN = 3;
constexpr int LABEL_COLUMN = 5;
// Labels are padded to this width, so that a value printed after one starts at 5 + 17 = 22, the
// VALUE_COLUMN where the edit fields open.
constexpr size_t LABEL_WIDTH = 17;
constexpr int VALUE_COLUMN = 22;
constexpr uint8_t KEY_GLYPH = 12;
constexpr uint8_t FIRST_KEY_ATTRIBUTE = 25;  // key k is drawn in 24 + k: blue .. white on blue
constexpr uint8_t KEY_CURSOR_RAISE = 32;     // the key cursor's background: blue becomes cyan
constexpr int COUNTER_WIDTH = 6;

constexpr int rowOf(int index) {
    return index + 2;
}
constexpr int KEYS_ROW = rowOf(KEYS);

std::string labelOf(int index) {
    std::string label;
    if (index == NAME) label = "World name:";
    if (index == STARTING_BOARD) label = "Starting board:";
    if (index == FONT_FILE) label = "Font file:";
    if (index == KEYS) label = "Keys:";
    if (index >= FIRST_FLAG && index <= LAST_FLAG)
        label = "Flag " + std::to_string(index - FIRST_FLAG + 1) + ":";
    if (index >= FIRST_COUNTER && index <= LAST_COUNTER)
        label = COUNTER_LABELS[index - FIRST_COUNTER];
    if (index == SAVEGAME) label = "Savegame:";
    // The padding also gives a row without a label text a blank one of full width.
    label.resize(LABEL_WIDTH, ' ');
    return label;
}

std::string valueOf(const WorldInfo& info, int index) {
    if (index == NAME) return info.header.name;
    if (index == STARTING_BOARD) return info.startingBoardTitle;
    if (index == FONT_FILE)
        return info.header.fontFileName.empty() ? "(None)" : info.header.fontFileName;
    if (index >= FIRST_FLAG && index <= LAST_FLAG)
        return flagOf(info.flags, index - FIRST_FLAG + 1);
    if (index >= FIRST_COUNTER && index <= LAST_COUNTER)
        return std::to_string(info.header.*COUNTERS[index - FIRST_COUNTER]);
    if (index == SAVEGAME) return info.header.savegameFlag != 0 ? "Yes" : "No";
    return std::string();  // the keys are glyphs
}

void drawTitle(platform::Machine& m) {
    m.setColour(onColour(LIGHT_BLUE, BLUE));
    // The title is drawn second, over the 12 blanks between the two end glyphs. Its 10 characters
    // leave one blank on either side.
    drawCentredText(m, 1, "\xB4            \xC3");
    m.setColour(onColour(WHITE, BLUE));
    drawCentredText(m, 1, "World info");
}

// A key has a fixed place whether or not the others are held: key 3 goes to column 24 in attribute
// 27. A missing key draws no glyph.
void drawKeys(platform::Machine& m, const WorldInfo& info, bool withCursor, int keyCursor) {
    for (int k = 1; k <= KEY_COUNT; ++k)
        if (info.keys[static_cast<size_t>(k - 1)] != 0)
            m.cell(platform::WORK_PAGE, {KEYS_ROW, VALUE_COLUMN - 1 + k}) = {
                KEY_GLYPH, static_cast<uint8_t>(FIRST_KEY_ATTRIBUTE - 1 + k)};
    // Added to the attribute instead of replacing it, so a held key keeps its own foreground: key
    // 3 goes from 27 to 59.
    if (withCursor)
        m.cell(platform::WORK_PAGE, {KEYS_ROW, VALUE_COLUMN - 1 + keyCursor}).attr +=
            KEY_CURSOR_RAISE;
}

void drawWorldInfo(platform::Machine& m, const WorldInfo& info, bool onKeys, int keyCursor) {
    drawBox(m, BOX, RAISED);
    drawTitle(m);
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    for (int index = NAME; index < ROW_COUNT; ++index)
        m.printAt({rowOf(index), LABEL_COLUMN}, labelOf(index) + valueOf(info, index));
    drawKeys(m, info, onKeys, keyCursor);
}

// Why the named file cannot be the world's font; empty when it can, with its font in `font`.
std::string fontRefusal(const std::string& name, font::Font& font) {
    // The checks run from name to content, and each message relies on the earlier ones having
    // passed. The output font is written only after the last, so a refusal leaves it alone.
    if (name.size() > world::FONT_NAME_LENGTH)
        return "A world keeps at most 12 characters of a font file's name.";
    if (!platform::fileExists(name)) return "The file is missing.";
    if (!platform::isRegularFile(name) || platform::fileSize(name) != font::FONT_PROGRAM_SIZE)
        return "It is not a font program.";
    const std::optional<font::Font> read = font::readFontFile(name);
    if (!read) return "It could not be read.";
    font = *read;
    return std::string();
}

// File name and glyphs change together or not at all. An empty name drops the font file and takes
// the standard font; a refused file returns before either is touched.
void chooseFontFile(platform::Machine& m, const world::Session& s, WorldInfo& info) {
    const std::string chosen = selectFileName(m, font::FONT_PROGRAMS);
    if (chosen.empty()) {
        info.header.fontFileName.clear();
        info.workingFont = s.standardFont;
    } else {
        font::Font font{};
        const std::string refusal = fontRefusal(chosen, font);
        if (!refusal.empty()) {
            showMessage(m, {"Could not take the font from " + chosen + ":", refusal,
                            "The font stays as it was.", "Press any key."});
            return;
        }
        info.header.fontFileName = chosen;
        info.workingFont = font;
    }
    // Installed right away, so the open dialog is already shown in the new font.
    font::installFont(m, info.workingFont, s.editor.compatibilityMode);
}

// Any nonzero value counts as on: 5 becomes 0, and the next toggle makes it 1.
uint8_t toggledOn(uint8_t value) {
    return value == 0 ? 1 : 0;
}

}  // namespace

// One character per key, holding the key's byte as it is; values other than 0 and 1 pass through
// unchanged.
std::string packKeys(const world::Keys& keys) {
    return std::string(keys.begin(), keys.end());
}

// Keys beyond the end of a short string stay 0, and surplus characters are ignored.
world::Keys unpackKeys(const std::string& packed) {
    world::Keys keys{};
    for (size_t k = 0; k < keys.size() && k < packed.size(); ++k)
        keys[k] = static_cast<uint8_t>(packed[k]);
    return keys;
}

// Longer flags are cut to NAME_LENGTH and shorter ones filled with blanks. The length byte tells
// the text from the filling, so a flag "ABC" is stored with length 3 and reads back without
// blanks.
std::string packFlags(const world::Flags& flags) {
    std::string packed;
    for (const std::string& flag : flags) {
        const std::string text = flag.substr(0, NAME_LENGTH);
        packed += static_cast<char>(text.size());
        packed += text + std::string(NAME_LENGTH - text.size(), ' ');
    }
    return packed;
}

world::Flags unpackFlags(const std::string& packed) {
    world::Flags flags;
    for (int n = 1; n <= FLAG_COUNT; ++n) flags[static_cast<size_t>(n - 1)] = flagOf(packed, n);
    return flags;
}

// n counts from 1. A flag that starts past the end of the string reads as empty, and a length byte
// above NAME_LENGTH is capped, so the text cannot run into the next flag.
std::string flagOf(const std::string& packed, int n) {
    const size_t start = static_cast<size_t>(n - 1) * PACKED_FLAG;
    if (start >= packed.size()) return std::string();
    const size_t length = std::min<size_t>(static_cast<uint8_t>(packed[start]), NAME_LENGTH);
    return packed.substr(start + 1, length);
}

// Rebuilds the whole string, so one that was too short comes out at full length. n must lie in
// 1..FLAG_COUNT, as it indexes the array directly.
void setFlag(std::string& packed, int n, const std::string& text) {
    world::Flags flags = unpackFlags(packed);
    flags[static_cast<size_t>(n - 1)] = text;
    packed = packFlags(flags);
}

// The title is left empty here; worldInfoCommand fills it in before the dialog opens.
WorldInfo packWorldInfo(const world::Session& s) {
    return {s.world, {}, packKeys(s.world.keys), packFlags(s.world.flags), s.editor.workingFont};
}

// The header must be assigned first: it still carries the keys and flags from when it was packed,
// and the edited ones then replace them.
void unpackWorldInfo(const WorldInfo& info, world::World& w, font::Font& workingFont) {
    w = info.header;  // the dialog changes nothing of the board list it reads
    w.keys = unpackKeys(info.keys);
    w.flags = unpackFlags(info.flags);
    workingFont = info.workingFont;
}

WorldInfoEnd worldInfoDialog(platform::Machine& m, const world::Session& s, WorldInfo& info) {
    PointerMenu menu{.rows = consecutiveRows(rowOf(NAME), ROW_COUNT),
                     .column = POINTER_COLUMN,
                     .left = BOX.left,
                     .right = BOX.right};
    int keyCursor = 1;
    const auto draw = [&] { drawWorldInfo(m, info, menu.selected == KEYS, keyCursor); };
    // Returning true closes the menu as BY_ACTION. Only a chosen starting board does so; the other
    // rows keep the dialog open.
    const auto act = [&](int index) {
        m.setColour(onColour(LIGHT_CYAN, BLUE));
        const int row = rowOf(index);
        if (index == NAME) {
            const std::string typed =
                editFieldInPlace(m, {row, VALUE_COLUMN}, NAME_LENGTH, info.header.name, ANY_CHARS);
            // Esc keeps the old name, while an emptied field is stored as an empty name.
            if (!wasEscaped(typed)) info.header.name = typed;
        } else if (index == STARTING_BOARD) {
            const int chosen = world::selectBoard(m, s.world, info.header.startingBoard,
                                                  world::BoardListMode::PLAIN);
            // A negative result means no board was chosen, so the dialog simply goes on.
            if (chosen < 0) return false;
            info.header.startingBoard = static_cast<int16_t>(chosen);
            return true;
        } else if (index == FONT_FILE) {
            chooseFontFile(m, s, info);
        } else if (index == KEYS) {
            // The key cursor counts from 1, the string from 0. The reference writes straight into
            // the packed keys.
            char& key = info.keys[static_cast<size_t>(keyCursor - 1)];
            key = static_cast<char>(toggledOn(static_cast<uint8_t>(key)));
        } else if (index >= FIRST_FLAG && index <= LAST_FLAG) {
            const int n = index - FIRST_FLAG + 1;
            const std::string typed = editFieldInPlace(m, {row, VALUE_COLUMN}, NAME_LENGTH,
                                                       flagOf(info.flags, n), ANY_CHARS);
            if (!wasEscaped(typed)) setFlag(info.flags, n, typed);
        } else if (index >= FIRST_COUNTER && index <= LAST_COUNTER) {
            int16_t& counter = info.header.*COUNTERS[index - FIRST_COUNTER];
            // The limits are those of int16_t, so the narrowing cast loses nothing.
            counter =
                static_cast<int16_t>(editNumber(m, {row, VALUE_COLUMN}, COUNTER_WIDTH, counter,
                                                WORLD_INFO_DIGITS, INT16_MIN, INT16_MAX));
        } else if (index == SAVEGAME) {
            info.header.savegameFlag = toggledOn(info.header.savegameFlag);
        }
        return false;
    };
    // Left and right move the key cursor only while the Keys row is selected. It stops at the
    // first and last key instead of wrapping round.
    const auto other = [&](const platform::Key& key) {
        if (menu.selected != KEYS) return;
        if (key.isExtended(platform::scan::LEFT)) keyCursor = std::max(keyCursor - 1, 1);
        if (key.isExtended(platform::scan::RIGHT)) keyCursor = std::min(keyCursor + 1, KEY_COUNT);
    };
    const MenuEnd end = runPointerMenu(m, menu, draw, act, other);
    return end == MenuEnd::BY_ACTION ? WorldInfoEnd::STARTING_BOARD_CHOSEN : WorldInfoEnd::CLOSED;
}

void worldInfoCommand(platform::Machine& m, world::Session& s) {
    // Declared outside the block because the draft callback holds a reference to it, and the
    // result is read after the block ends.
    WorldInfo info = packWorldInfo(s);
    {
        // A recovery copy written while the dialog is open holds the header as edited so far.
        const world::UnfinishedEdit unfinished(s.unfinished, [&info](world::WorldDraft& draft) {
            unpackWorldInfo(info, draft.world, draft.font);
        });
        do {
            // Looked up on each pass, since the dialog changes only the board number and would
            // otherwise show the previous board's title.
            info.startingBoardTitle = world::boardTitle(s.world, info.header.startingBoard);
        } while (worldInfoDialog(m, s, info) == WorldInfoEnd::STARTING_BOARD_CHOSEN);
    }
    // Copied before unpackWorldInfo overwrites it. The font file is followed only if the name
    // differs afterwards, by which time the session already holds the new name and glyphs.
    const std::string fontFileBefore = s.world.fontFileName;
    unpackWorldInfo(info, s.world, s.editor.workingFont);
    if (s.world.fontFileName != fontFileBefore) world::followChosenFontFile(s);
}

}  // namespace tools
