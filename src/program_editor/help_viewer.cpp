#include "program_editor/help_viewer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "dialogs/box.h"
#include "dialogs/modal_loop.h"
#include "dialogs/screen_cells.h"
#include "dialogs/scrolling_list.h"
#include "platform/attributes.h"
#include "platform/dos_files.h"
#include "platform/safe_write.h"

namespace program_editor {

namespace {

using namespace dialogs;
using namespace platform;
using platform::Key;

constexpr ScreenRect LIST_FRAME{5, 8, 21, 53};
constexpr int TEXT_COLUMN = 10;
constexpr int LINK_TEXT_COLUMN = 12;
constexpr int LAST_TEXT_COLUMN = 52;  // the last column inside the sunken frame
constexpr size_t TEXT_WIDTH = LAST_TEXT_COLUMN - TEXT_COLUMN + 1;
constexpr size_t LINK_TEXT_WIDTH = LAST_TEXT_COLUMN - LINK_TEXT_COLUMN + 1;
constexpr int TITLE_ROW = 4;
constexpr int FOOTER_ROW = 22;
constexpr uint8_t LINK_MARKER_ATTRIBUTE = 29;  // light magenta on blue
constexpr double NOTICE_SECONDS = 3.0;
// Far more than 2049 lines of help; a larger file is read only this far.
constexpr size_t MAX_HELP_FILE_BYTES = 4 << 20;
// A HELP.TXT larger than this is not read to be added to; it is left alone.
constexpr size_t MAX_PRINTED_FILE_BYTES = 16 << 20;

HelpText helpOf(const std::vector<std::string>& lines) {
    HelpText help;
    help.lines = lines;
    return help;
}

// What the footer shows for a while after P.
struct Notice {
    std::string text;
    double shownAt = 0;

    bool showing(double now) const {
        // The clock starts again at midnight: a notice from before then has had its moment.
        return !text.empty() && now >= shownAt && now < shownAt + NOTICE_SECONDS;
    }
};

void drawHelpLine(platform::Machine& m, int row, const std::string& line) {
    switch (helpLineKind(line)) {
        case HelpLineKind::SECTION_END: break;
        case HelpLineKind::HEADING:
            m.setColour(onColour(WHITE, BLUE));
            drawCentredText(m, row, line.substr(1, TEXT_WIDTH));
            break;
        case HelpLineKind::LINK:
            m.cell(platform::WORK_PAGE, {row, TEXT_COLUMN}) = {POINTER_CHAR, LINK_MARKER_ATTRIBUTE};
            m.setColour(onColour(LIGHT_CYAN, BLUE));
            m.printAt({row, LINK_TEXT_COLUMN}, helpLink(line).text.substr(0, LINK_TEXT_WIDTH));
            break;
        case HelpLineKind::PLAIN:
            m.setColour(onColour(CYAN, BLUE));
            m.printAt({row, TEXT_COLUMN}, line.substr(0, TEXT_WIDTH));
            break;
    }
}

void drawHelp(platform::Machine& m, const HelpText& help, std::optional<int> current,
              const std::string& footer, uint8_t footerColour) {
    drawBox(m, {3, 6, 23, 55}, RAISED);
    drawBox(m, LIST_FRAME, SUNKEN);
    drawListMarkers(m, 7, 54);
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    drawCentredText(m, TITLE_ROW, "Quillan Help");
    m.setColour(footerColour);
    drawCentredText(m, FOOTER_ROW, footer);
    if (current) {
        const HelpSection section = sectionAround(help, *current);
        drawListRows(*current, section.first, section.last, [&](int row, int index) {
            drawHelpLine(m, row, help.lines[static_cast<size_t>(index)]);
        });
    }
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
}

// Writes the section to HELP.TXT and returns what the footer says about it. A HELP.TXT already
// there (another section printed earlier, or a file of the user's) is kept: the section is added
// after it, as a printer adds pages.
std::string printSection(const HelpText& help, int current) {
    std::string failed = std::string(HELP_PRINT_FILE_NAME) + " could not be written";
    const std::string section = sectionText(help, sectionAround(help, current));
    std::string before;
    if (platform::fileExists(HELP_PRINT_FILE_NAME)) {
        const std::optional<platform::FilePart> old =
            platform::readFilePart(HELP_PRINT_FILE_NAME, MAX_PRINTED_FILE_BYTES + 1);
        if (!old || old->bytes.size() > MAX_PRINTED_FILE_BYTES) return failed;
        before = old->bytes;
    }
    if (!platform::writeFileSafely(platform::resolveFileName(HELP_PRINT_FILE_NAME),
                                   before + section))
        return failed;
    return std::string(before.empty() ? "Section written to " : "Section added to ") +
           HELP_PRINT_FILE_NAME;
}

// The line a link line leads to, when it is one and its target is a label.
std::optional<int> followLink(const HelpText& help, int current) {
    const std::string& line = help.lines[static_cast<size_t>(current)];
    if (helpLineKind(line) != HelpLineKind::LINK) return std::nullopt;
    const std::optional<int> target = findLabel(help, helpLink(line).target);
    return target ? restingLine(help, *target) : std::nullopt;
}

// Up, Down, Page Up, Page Down, Home and End move within the section as in any list whose
// first entry is the section's first line.
bool moveInSection(const HelpText& help, const Key& key, int& current) {
    const HelpSection section = sectionAround(help, current);
    int offset = current - section.first;
    if (!moveListSelection(key, offset, section.last - section.first)) return false;
    current = section.first + offset;
    return true;
}

}  // namespace

HelpText loadHelpText() {
    return helpTextFrom(platform::findDataFile(HELP_FILE_NAME));
}

HelpText helpTextFrom(const std::optional<std::string>& path) {
    if (!path)
        return helpOf({"$No help text", "", "The help file KELPO.HLP is neither in the",
                       "current folder nor in the program's data", "folders."});
    const std::optional<platform::FilePart> file =
        platform::readFilePart(*path, MAX_HELP_FILE_BYTES);
    if (!file) return helpOf({"$No help text", "", "The help file KELPO.HLP could not be read."});
    HelpText help = parseHelpText(file->bytes);
    if (!restingLine(help, 0))
        return helpOf({"$No help text", "", "The help file KELPO.HLP holds no text."});
    return help;
}

std::string sectionText(const HelpText& help, const HelpSection& section) {
    std::string text;
    for (int i = section.first; i <= section.last; ++i) {
        const std::string& line = help.lines[static_cast<size_t>(i)];
        switch (helpLineKind(line)) {
            case HelpLineKind::SECTION_END: continue;
            case HelpLineKind::HEADING: {
                const std::string heading = line.substr(1, TEXT_WIDTH);
                const int indent = std::max(centredColumn(heading.size()) - TEXT_COLUMN, 0);
                text += std::string(static_cast<size_t>(indent), ' ');
                text += heading;
                break;
            }
            case HelpLineKind::LINK: text += "> " + helpLink(line).text; break;
            case HelpLineKind::PLAIN: text += line; break;
        }
        text += "\r\n";
    }
    return text;
}

void showHelp(platform::Machine& m) {
    using namespace platform;
    const HelpText help = loadHelpText();
    std::optional<int> current = restingLine(help, 0);
    Notice notice;
    // Drawn on every pass: the print notice goes when its time is up.
    const auto draw = [&] {
        if (notice.showing(m.clock()))
            drawHelp(m, help, current, notice.text, onColour(YELLOW, BLUE));
        else
            drawHelp(m, help, current, "Press [P] to print", onColour(LIGHT_BLUE, BLUE));
    };
    const auto answer = [&](const Key& key) {
        if (key.isChar(KEY_ESC)) return ModalStep::DONE;
        if (!current) return ModalStep::GO_ON;
        if (key.isChar(KEY_ENTER) || key.isChar(' ')) {
            if (const std::optional<int> target = followLink(help, *current)) current = target;
        } else if (key.isChar('P') || key.isChar('p')) {
            notice = {printSection(help, *current), m.clock()};
        } else {
            moveInSection(help, key, *current);
        }
        return ModalStep::GO_ON;
    };
    // The section's lines are the list; a click on a link follows it at once.
    ListMouse mouse{.left = LIST_FRAME.left, .right = LIST_FRAME.right};
    const auto click = [&](const Mouse& event) -> std::optional<Key> {
        if (!current) return std::nullopt;
        const HelpSection section = sectionAround(help, *current);
        int offset = *current - section.first;
        const std::optional<Key> meant = mouse.apply(event, offset, section.last - section.first);
        current = section.first + offset;
        const bool chose = event.is(MouseAction::PRESS) && !event.doubleClick && mouse.pressChose;
        if (!chose || !followLink(help, *current)) return meant;
        mouse.pressChose = false;  // its double click's second press is not for the new section
        return charKey(KEY_ENTER);
    };
    runModal(m, {.draw = draw, .answer = answerKeysAndMouse(answer, click)});
}

void helpCommand(platform::Machine& m, world::Session&) {
    showHelp(m);
}

}  // namespace program_editor
