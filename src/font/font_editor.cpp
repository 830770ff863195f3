#include "font/font_editor.h"

#include <array>
#include <optional>
#include <string_view>

#include "dialogs/box.h"
#include "dialogs/file_name_prompt.h"
#include "dialogs/file_selector.h"
#include "dialogs/modal_loop.h"
#include "dialogs/pickers.h"
#include "font/font_install.h"
#include "font/font_programs.h"
#include "font/glyphs/glyph_edits.h"
#include "platform/attributes.h"
#include "platform/text_fields.h"

namespace font {

namespace {

using namespace dialogs;
using namespace platform;
using platform::Key;
using platform::VISIBLE_PAGE;
using platform::WORK_PAGE;
namespace scan = platform::scan;

constexpr int CODES = platform::GLYPH_COUNT;
constexpr int LINES = platform::GLYPH_HEIGHT;

constexpr int GRID_TOP = 7;
constexpr int GRID_LEFT = 13;
constexpr uint8_t SET_PIXEL_CHAR = 219;    // "█"
constexpr uint8_t CLEAR_PIXEL_CHAR = 250;  // "·"
constexpr uint8_t CURSOR_ATTRIBUTE = 0x7F;

constexpr int STRIP_ROW = 6;
constexpr int STRIP_CENTRE = 40;
// With the centre at 40 the strip covers columns 31 to 49.
constexpr int STRIP_REACH = 9;  // characters on each side of the current one
constexpr uint8_t STRIP_ATTRIBUTE = 0x19;
constexpr uint8_t STRIP_CURRENT_ATTRIBUTE = 0x1B;

constexpr int HELP_COLUMN = 31;
constexpr int HELP_TOP = 8;
// The row of DRAW_HELP, the tenth entry of KEY_HELP: 8 + 9 = 17. Moving that entry means changing
// this too.
constexpr int DRAW_HELP_ROW = 17;
constexpr std::string_view DRAW_HELP = "Tab - ";
constexpr std::string_view KEY_HELP[] = {
    "\x19\x18\x1B\x1A - Move cursor",
    "Alt + \x19\x18\x1B\x1A - Shift",
    "Space - Plot",
    "N - Negative",
    "F - Flip",
    "M - Mirror",
    "-/+ - Select char",
    "Enter - Select char",
    "Del - Clear char",
    DRAW_HELP,
    "F2/F3 - Copy/Paste",
    "F4 - Revert to ASCII",
    "L - Load font file",
    "S - Save font file",
};

// What lives for one call of the editor: the glyphs being edited, the cursor pixel, draw mode
// and the clipboard. The font itself is the caller's.
struct Editor {
    platform::IntIndexed<Glyph, CODES> glyphs{};
    int line = 0;
    int column = 0;
    bool drawMode = false;
    std::optional<Glyph> clipboard;
    bool mouseDraws = false;  // a button went down on the grid: its drag draws
};

platform::IntIndexed<Glyph, CODES> glyphsOf(const Font& font) {
    platform::IntIndexed<Glyph, CODES> glyphs{};
    for (int code = 0; code < CODES; ++code) glyphs[code] = glyphOf(code, font);
    return glyphs;
}

int wrapped(int value, int count) {
    // The C++ remainder keeps the sign of the value, hence the added count: with 256, -1 becomes
    // 255 and 256 becomes 0.
    return (value % count + count) % count;
}

void drawGrid(platform::Machine& m, const Glyph& glyph) {
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    for (int line = 0; line < LINES; ++line) {
        std::string row;
        for (int column = 0; column < GLYPH_WIDTH; ++column)
            row.append(2, static_cast<char>(pixelAt(glyph, line, column) ? SET_PIXEL_CHAR
                                                                         : CLEAR_PIXEL_CHAR));
        m.printAt({GRID_TOP + line, GRID_LEFT}, row);
    }
}

void drawCursor(platform::Machine& m, const Editor& e) {
    const int row = GRID_TOP + e.line;
    const int col = GRID_LEFT + 2 * e.column;
    m.cell(WORK_PAGE, {row, col}).attr = CURSOR_ATTRIBUTE;
    m.cell(WORK_PAGE, {row, col + 1}).attr = CURSOR_ATTRIBUTE;
}

void drawStrip(platform::Machine& m, int code) {
    for (int offset = -STRIP_REACH; offset <= STRIP_REACH; ++offset)
        m.cell(WORK_PAGE, {STRIP_ROW, STRIP_CENTRE + offset}) = {
            static_cast<uint8_t>(wrapped(code + offset, CODES)),
            offset == 0 ? STRIP_CURRENT_ATTRIBUTE : STRIP_ATTRIBUTE};
}

void drawKeyHelp(platform::Machine& m, bool drawMode) {
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    int row = HELP_TOP;
    for (std::string_view help : KEY_HELP) m.printAt({row++, HELP_COLUMN}, help);
    m.gotoRC({DRAW_HELP_ROW, HELP_COLUMN + static_cast<int>(DRAW_HELP.size())});
    m.setColour(onColour(drawMode ? LIGHT_CYAN : CYAN, BLUE));
    m.print("Draw");
}

void drawEditor(platform::Machine& m, const Editor& e, int code) {
    drawBox(m, {4, 10, 22, 51}, RAISED);
    drawBox(m, {6, 12, 21, 29}, SUNKEN);
    m.setColour(onColour(LIGHT_BLUE, BLUE));
    m.printAt({5, 47}, rightAligned(code, 3));
    m.setColour(onColour(WHITE, BLUE));
    m.printAt({5, 12}, "DOS Font Editor");
    drawGrid(m, e.glyphs[code]);
    drawCursor(m, e);
    drawStrip(m, code);
    drawKeyHelp(m, e.drawMode);
}

// Only the current character can have changed since the last pass, so only it is compared,
// and only a change reaches the display.
void installChange(platform::Machine& m, Font& font, int code, const Glyph& glyph,
                   bool compatibilityMode) {
    if (glyph == glyphOf(code, font)) return;
    installGlyph(m, code, glyph, compatibilityMode);
    // Compatibility mode comes here too: the display is left alone, but the font still takes the
    // edit and the next pass finds no difference.
    for (int line = 0; line < LINES; ++line) font[code * LINES + line] = glyph[line];
}

// Ignores its argument, which is there to fit the edit pointer of GlyphEditKey.
Glyph cleared(const Glyph&) {
    return Glyph{};
}

// The keys that replace the current glyph by a function of it. Letters are upper case here.
struct GlyphEditKey {
    // A table entry sets either ch or scan and leaves the other 0.
    uint8_t ch;
    uint8_t scan;
    Glyph (*edit)(const Glyph&);
};
constexpr GlyphEditKey GLYPH_EDIT_KEYS[] = {
    {0, scan::ALT_UP, rotatedUp},
    {0, scan::ALT_DOWN, rotatedDown},
    {0, scan::ALT_LEFT, rotatedLeft},
    {0, scan::ALT_RIGHT, rotatedRight},
    {'N', 0, negative},
    {'F', 0, flipped},
    {'M', 0, mirrored},
    {'E', 0, trimmedUpRight},
    {'R', 0, trimmedDownLeft},
    {'O', 0, outlined},
    {0, scan::DEL, cleared},
};

uint8_t upperCase(uint8_t ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 'a' + 'A') : ch;
}

// A font program chosen from the list replaces the whole font. The screen is blank while the
// display takes the new shapes.
void loadFont(platform::Machine& m, Font& font, Editor& e, std::string& fileName,
              bool compatibilityMode) {
    const std::string chosen = selectFileName(m, FONT_PROGRAMS);
    if (chosen.empty() || !loadFontProgram(m, chosen, font)) return;
    fileName = chosen;
    e.glyphs = glyphsOf(font);
    const platform::Page shown = m.page(VISIBLE_PAGE);
    m.setDrawPage(VISIBLE_PAGE);
    m.setColour(onColour(LIGHT_GREY, BLACK));
    m.clearScreen();
    installFont(m, font, compatibilityMode);
    m.setDrawPage(WORK_PAGE);
    m.page(VISIBLE_PAGE) = shown;
}

// A file this run did not write is replaced only when the user says so.
void saveFont(platform::Machine& m, const Font& font, std::string& fileName,
              platform::KnownFiles& files) {
    const std::string typed = promptNewFileName(
        m, fileName, [&files](const std::string& name) { return files.wrote(name); });
    if (typed.empty()) return;
    fileName = typed;
    if (saveFontProgram(m, fileName, font)) files.noteWritten(fileName);
}

struct Call {
    platform::Machine& m;
    Font& font;
    int& code;
    std::string& fileName;
    const Font& standardFont;
    bool compatibilityMode;
    platform::KnownFiles& files;
};

void actOnKey(Call& c, Editor& e, const Key& key) {
    Glyph& glyph = e.glyphs[c.code];
    const uint8_t ch = upperCase(key.ch);
    for (const GlyphEditKey& edit : GLYPH_EDIT_KEYS) {
        if (key.extended() ? key.isExtended(edit.scan) : (edit.ch != 0 && ch == edit.ch)) {
            glyph = edit.edit(glyph);
            return;
        }
    }
    if (key.extended()) {
        switch (key.scan) {
            case scan::UP: --e.line; break;
            case scan::DOWN: ++e.line; break;
            case scan::LEFT: --e.column; break;
            case scan::RIGHT: ++e.column; break;
            case scan::PGDN: c.code += STRIP_REACH; break;
            case scan::PGUP: c.code -= STRIP_REACH; break;
            case scan::F2: e.clipboard = glyph; break;
            case scan::F3:
                if (e.clipboard) glyph = *e.clipboard;
                break;
            case scan::F4: glyph = glyphOf(c.code, c.standardFont); break;
            default: break;
        }
        return;
    }
    switch (ch) {
        case ' ': glyph = withPixelToggled(glyph, e.line, e.column); break;
        case '+': ++c.code; break;
        case '-': --c.code; break;
        case platform::KEY_ENTER:
            c.code = dialogs::pickCharacter(c.m, static_cast<uint8_t>(c.code));
            break;
        case platform::KEY_TAB: e.drawMode = !e.drawMode; break;
        case 'L': loadFont(c.m, c.font, e, c.fileName, c.compatibilityMode); break;
        case 'S': saveFont(c.m, c.font, c.fileName, c.files); break;
        default: break;
    }
}

// The mouse: the left button sets the pixel under it and the right one clears it, on a press and
// along a drag, the cursor going with them; a click on the strip of characters chooses one; the
// wheel steps through the characters as - and + do.
void actOnMouse(Call& c, Editor& e, const Mouse& mouse) {
    if (mouse.isWheel()) {
        c.code += mouse.action == MouseAction::WHEEL_UP ? -1 : 1;
        return;
    }
    const bool press = mouse.action == MouseAction::PRESS;
    if ((!press && mouse.action != MouseAction::DRAG) || mouse.button == MouseButton::MIDDLE)
        return;
    const int line = mouse.row - GRID_TOP;
    const int offset = mouse.col - GRID_LEFT;  // two cells a pixel
    const bool onGrid = line >= 0 && line < LINES && offset >= 0 && offset < 2 * GLYPH_WIDTH;
    if (press) e.mouseDraws = onGrid;
    if (onGrid && e.mouseDraws) {
        // A drag goes from the cursor's pixel, so that a fast one leaves no gaps.
        const CellStep from = press ? CellStep{offset / 2, line} : CellStep{e.column, e.line};
        Glyph& glyph = e.glyphs[c.code];
        for (const CellStep& pixel : cellsBetween(from, {offset / 2, line}))
            glyph = withPixel(glyph, pixel.row, pixel.col, mouse.button == MouseButton::LEFT);
        e.line = line;
        e.column = offset / 2;
        return;
    }
    const int fromCentre = mouse.col - STRIP_CENTRE;
    if (press && mouse.button == MouseButton::LEFT && mouse.row == STRIP_ROW &&
        fromCentre >= -STRIP_REACH && fromCentre <= STRIP_REACH)
        c.code += fromCentre;
}

}  // namespace

void editFont(platform::Machine& m, Font& font, int& code, std::string& fileName,
              const Font& standardFont, bool compatibilityMode, platform::KnownFiles& files) {
    Call c{m, font, code, fileName, standardFont, compatibilityMode, files};
    Editor e;
    e.glyphs = glyphsOf(font);
    code = wrapped(code, CODES);
    if (fileName.empty()) fileName = DEFAULT_FONT_PROGRAM_NAME;
    // In draw mode the pixel under the cursor is set on every pass, after the glyph is shown.
    const auto draw = [&] {
        fileName = withoutTrailingBlanks(fileName);
        drawEditor(m, e, code);
        m.copyPage(WORK_PAGE, VISIBLE_PAGE);
        installChange(m, font, code, e.glyphs[code], compatibilityMode);
        if (e.drawMode) e.glyphs[code] = withPixel(e.glyphs[code], e.line, e.column, true);
    };
    const auto keepInRange = [&] {
        code = wrapped(code, CODES);
        e.line = wrapped(e.line, LINES);
        e.column = wrapped(e.column, GLYPH_WIDTH);
    };
    const auto answer = [&](const Key& key) {
        if (key.isChar(platform::KEY_ESC)) return ModalStep::DONE;
        actOnKey(c, e, key);
        keepInRange();
        return ModalStep::GO_ON;
    };
    const auto mouse = [&](const Mouse& event) -> std::optional<Key> {
        actOnMouse(c, e, event);
        keepInRange();
        return std::nullopt;
    };
    runModal(m, {.draw = draw, .answer = answerKeysAndMouse(answer, mouse)});
}

}  // namespace font
