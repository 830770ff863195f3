// The help file the editor ships: within the viewer's limits, every line inside the window,
// every link leading to a label that names a shown line, every section reachable from the top,
// every key of the main loop described; and the whole file walked link by link in the viewer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "dialogs/box.h"
#include "platform/key.h"
#include "program_editor/help_viewer.h"
#include "program_editor/language/help_file.h"
#include "program_editor/language/syntax_colouring.h"
#include "shell/command_table.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace {

using namespace program_editor;
using testing_support::machineWithKeys;
using testing_support::rowText;
using testing_support::TempDir;

// Parsed on the first call and then shared by the tests, which is why it is const. It reads the
// file in the source tree, not a copy in the current folder.
const HelpText& installedHelp() {
    static const HelpText help =
        parseHelpText(testing_support::readFile(QUILLAN_SOURCE_DIR "/assets/KELPO.HLP"));
    return help;
}

// The results are 0-based indexes into help.lines, in rising order.
std::vector<int> linkLines(const HelpText& help) {
    std::vector<int> links;
    for (size_t i = 0; i < help.lines.size(); ++i)
        if (helpLineKind(help.lines[i]) == HelpLineKind::LINK) links.push_back(static_cast<int>(i));
    return links;
}

TEST(InstalledHelp, FitsTheViewersLimits) {
    const HelpText& help = installedHelp();
    EXPECT_FALSE(help.cut);
    // An empty text would pass every limit here and most loops in the tests below, so the file
    // must have a good number of lines.
    EXPECT_GT(help.lines.size(), 100u) << "the file was read";
    EXPECT_LT(help.lines.size(), MAX_HELP_LINES);
    EXPECT_LT(help.labels.size(), MAX_HELP_LABELS);
}

// The help is a DOS text file, every line ended by 13 10; a text editor that saves it with bare
// line feeds (as one did once) changes every line of it.
TEST(InstalledHelp, EndsEveryLineWithCarriageReturnAndLineFeed) {
    const std::string bytes = testing_support::readFile(QUILLAN_SOURCE_DIR "/assets/KELPO.HLP");
    // Jumps from line feed to line feed and stops at the first bare one, as a wrongly saved file
    // would otherwise fail on every line. A line feed at byte 0 has nothing before it and counts
    // as bare.
    for (size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a bare line feed at byte " << i;
}

TEST(InstalledHelp, EveryLineFitsInsideTheWindow) {
    for (const std::string& line : installedHelp().lines) {
        // The window shows 43 characters. A heading's first character is a mark that is not shown,
        // so it is taken off the length. A link is shown behind an arrow and a blank, which leaves
        // 43 - 2 = 41 for its text.
        switch (helpLineKind(line)) {
            case HelpLineKind::SECTION_END: break;
            case HelpLineKind::HEADING: EXPECT_LE(line.size() - 1, 43u) << line; break;
            case HelpLineKind::LINK: EXPECT_LE(helpLink(line).text.size(), 41u) << line; break;
            case HelpLineKind::PLAIN: EXPECT_LE(line.size(), 43u) << line; break;
        }
    }
}

TEST(InstalledHelp, EveryLinkLeadsToALabelOfAShownLine) {
    const HelpText& help = installedHelp();
    for (const int link : linkLines(help)) {
        const std::string target = helpLink(help.lines[static_cast<size_t>(link)]).target;
        const std::optional<int> line = findLabel(help, target);
        // Stops the test before the line below uses an empty optional.
        ASSERT_TRUE(line) << "no label " << target;
        // The label's own line must come back; a different line, or none, would mean that the
        // viewer cannot stop where the label points.
        EXPECT_EQ(restingLine(help, *line), line) << "label " << target << " names no shown line";
    }
}

// Links find their label by name alone, so two labels of one name could not be told apart. The
// insert reports false for a name already in the set.
TEST(InstalledHelp, LabelsAreUnique) {
    std::set<std::string> names;
    for (const HelpLabel& label : installedHelp().labels)
        EXPECT_TRUE(names.insert(label.name).second) << "label " << label.name << " twice";
}

// The first line of every section, from the top, with the key path the viewer takes there:
// breadth first over the links, Home and Down to a link, then Enter.
std::map<int, std::string> sectionPaths(const HelpText& help) {
    // Keyed by the first line of each section. An entry also marks the section as found, so each
    // one enters the queue once and links that lead in a circle do not keep the loop going.
    std::map<int, std::string> paths;
    std::queue<int> toVisit;
    const int top = sectionAround(help, *restingLine(help, 0)).first;
    // The viewer opens on this section, so no keys are needed to get there.
    paths[top] = "";
    toVisit.push(top);
    while (!toVisit.empty()) {
        const HelpSection section = sectionAround(help, toVisit.front());
        const std::string path = paths[toVisit.front()];
        toVisit.pop();
        for (int line = section.first; line <= section.last; ++line) {
            const std::string& text = help.lines[static_cast<size_t>(line)];
            if (helpLineKind(text) != HelpLineKind::LINK) continue;
            const std::optional<int> target = findLabel(help, helpLink(text).target);
            // A link without a label is passed over here; the test of the link targets reports it.
            if (!target) continue;
            const int first = sectionAround(help, *target).first;
            // The first path found uses the fewest links, because the queue visits nearer sections
            // first; later paths are dropped.
            if (paths.contains(first)) continue;
            std::string keys = path + "<Home>";
            for (int i = section.first; i < line; ++i) keys += "<Down>";
            paths[first] = keys + "<Enter>";
            toVisit.push(first);
        }
    }
    return paths;
}

TEST(InstalledHelp, EverySectionCanBeReachedFromTheTopAndLinksOnward) {
    const HelpText& help = installedHelp();
    const std::map<int, std::string> paths = sectionPaths(help);
    for (int line = 0; line < static_cast<int>(help.lines.size()); ++line) {
        if (helpLineKind(help.lines[static_cast<size_t>(line)]) == HelpLineKind::SECTION_END)
            continue;
        const HelpSection section = sectionAround(help, line);
        // Every line of a section yields the same section, so it is checked once, at its first
        // line.
        if (line != section.first) continue;
        EXPECT_TRUE(paths.contains(section.first))
            << "no link leads to the section of \"" << help.lines[static_cast<size_t>(line)] << '"';
        // A section must also lead onward: one link anywhere in it is enough.
        bool links = false;
        for (int i = section.first; i <= section.last; ++i)
            links |= helpLineKind(help.lines[static_cast<size_t>(i)]) == HelpLineKind::LINK;
        EXPECT_TRUE(links) << "the section of \"" << help.lines[static_cast<size_t>(line)]
                           << "\" leads nowhere";
    }
}

// The name the key sections give a key of the main loop's table.
std::string keyName(const shell::KeyName& key) {
    namespace scan = platform::scan;
    static const std::map<uint8_t, std::string> extendedNames{
        {scan::UP, "Up"},
        {scan::DOWN, "Down"},
        {scan::LEFT, "Left"},
        {scan::RIGHT, "Right"},
        {scan::HOME, "Home"},
        {scan::END, "End"},
        {scan::ALT_UP, "Alt+Up"},
        {scan::ALT_DOWN, "Alt+Down"},
        {scan::ALT_LEFT, "Alt+Left"},
        {scan::ALT_RIGHT, "Alt+Right"},
        {scan::ALT_T, "Alt+T"},
        {scan::ALT_C, "Alt+C"},
        {scan::ALT_X, "Alt+X"},
        {scan::ALT_M, "Alt+M"},
        {scan::F1, "F1"},
        {scan::F2, "F2"},
        {scan::F3, "F3"},
        {scan::F4, "F4"},
        {scan::F5, "F5"},
        {scan::F6, "F6"},
        {scan::F7, "F7"},
        {scan::F8, "F8"},
        {scan::F9, "F9"},
        {scan::F10, "F10"},
    };
    // A key with a scan code is named by that code alone. One that is not in the table becomes
    // "scan code n", which makes the test fail with the number of the key that needs a name here.
    if (key.scan != 0) {
        const auto found = extendedNames.find(key.scan);
        return found != extendedNames.end() ? found->second
                                            : "scan code " + std::to_string(key.scan);
    }
    switch (key.ch) {
        case platform::KEY_ENTER: return "Enter";
        case platform::KEY_ESC: return "Esc";
        case platform::KEY_TAB: return "Tab";
        case platform::KEY_CTRL_C: return "Ctrl+C";
        case ' ': return "Space";
    }
    // The nine digit keys share one name, so the help describes them with the single word "1..9".
    if (key.ch >= '1' && key.ch <= '9') return "1..9";
    // Codes 1 to 26 are the letters in order: 20 gives 'A' + 19, Ctrl+T.
    if (key.ch >= 1 && key.ch <= 26)
        return std::string("Ctrl+") + static_cast<char>('A' + key.ch - 1);
    return std::string(1, static_cast<char>(key.ch));
}

// The words of the sections whose labels begin with "keys" or "more", split at blanks and
// commas.
std::set<std::string> keySectionWords(const HelpText& help) {
    std::set<std::string> words;
    for (const HelpLabel& label : help.labels) {
        if (!label.name.starts_with("keys") && !label.name.starts_with("more")) continue;
        // The label may point anywhere in its section; all the section's lines are read, not just
        // those after the label.
        const HelpSection section = sectionAround(help, label.line);
        for (int i = section.first; i <= section.last; ++i) {
            const std::string& line = help.lines[static_cast<size_t>(i)];
            size_t start = 0;
            while (start < line.size()) {
                // At the last word the search finds nothing and gives npos; the smaller value is
                // then the line's length, so that start passes the end and the loop stops.
                const size_t end = std::min(line.find_first_of(" ,", start), line.size());
                // A comma followed by a blank leaves an empty piece between them, which is not a
                // word.
                if (end > start) words.insert(line.substr(start, end - start));
                start = end + 1;
            }
        }
    }
    return words;
}

TEST(InstalledHelp, EveryKeyOfTheMainEditorIsDescribed) {
    const std::set<std::string> words = keySectionWords(installedHelp());
    // Names are compared as whole words, so "F10" in the help does not count as a description of
    // F1.
    for (const shell::Command& command : shell::commandTable())
        EXPECT_TRUE(words.contains(keyName(command.key)))
            << keyName(command.key) << " is not in the key sections of the help";
}

// The help's examples of program lines are indented by two blanks; forms that name their words
// by kind ("#give item number") are forms, not examples.
bool isProgramExample(const std::string& line) {
    // Words that stand for a kind of thing. One of them anywhere after the mark makes the line a
    // form: "  #give item number" is turned down at "item".
    static const std::set<std::string> kinds{"element", "colour",    "direction", "number",
                                             "item",    "flag",      "label",     "name",
                                             "command", "condition", "notes",     "name:label"};
    // The mark stands at index 2, right behind the two blanks; the length is tested first so that
    // there is a character to look at.
    if (!line.starts_with("  ") || line.size() < 3 ||
        std::string("#/?").find(line[2]) == std::string::npos)
        return false;
    size_t start = 3;  // past the mark: "/direction" is a form too
    while (start < line.size()) {
        const size_t end = std::min(line.find(' ', start), line.size());
        if (kinds.contains(line.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

TEST(InstalledHelp, TheColouringAcceptsEveryExample) {
    int examples = 0;
    for (const std::string& line : installedHelp().lines) {
        if (!isProgramExample(line)) continue;
        // The two blanks belong to the help's layout and not to the program, so they are cut off
        // before the line is coloured.
        EXPECT_FALSE(colourLine(line.substr(2), 1).rejected) << line;
        ++examples;
    }
    // If the indent in the help changed, no line would count as an example and the loop would pass
    // without checking anything.
    EXPECT_GT(examples, 40) << "the examples are indented by two blanks";
}

// The middle row as the viewer shows the line.
std::string shownAs(const std::string& line) {
    // Follows the viewer's layout, so a change to how it draws headings or links must be made here
    // as well.
    switch (helpLineKind(line)) {
        case HelpLineKind::HEADING: {
            const std::string text = line.substr(1);
            // centredColumn gives a column of the screen, while the row is read from column 10 on;
            // the difference is the number of blanks before the heading.
            return std::string(static_cast<size_t>(dialogs::centredColumn(text.size()) - 10), ' ') +
                   text;
        }
        // Character 16 is the right-pointing triangle of code page 437.
        case HelpLineKind::LINK: return "\x10 " + helpLink(line).text;
        default: return line;
    }
}

std::string trimmed(std::string text) {
    // For "ab  " the last character that is no blank is at 1, so everything from 2 on goes. In a
    // row of blanks nothing is found, npos + 1 wraps round to 0 and the whole text is erased.
    return text.erase(text.find_last_not_of(' ') + 1);
}

// Walks to every link from the top of the help, each time on a new machine, follows it and
// compares the screen with the text. This ties sectionPaths, which only works out the keys, to
// what the viewer does with them.
TEST(InstalledHelp, TheViewerFollowsEveryLinkToItsPlace) {
    TempDir dir;  // no KELPO.HLP here: the viewer finds the installed one
    const HelpText& help = installedHelp();
    const std::map<int, std::string> paths = sectionPaths(help);
    for (const int link : linkLines(help)) {
        const HelpSection section = sectionAround(help, link);
        // at() throws for a section without a path, so a link that cannot be reached fails the
        // test instead of starting from the top.
        std::string keys = paths.at(section.first) + "<Home>";
        for (int i = section.first; i < link; ++i) keys += "<Down>";
        const HelpLink l = helpLink(help.lines[static_cast<size_t>(link)]);
        const int target = *findLabel(help, l.target);
        // Enter follows the link and Esc ends the viewer, with the page still there to be read.
        auto m = machineWithKeys(keys + "<Enter><Esc>");
        showHelp(m);
        // The line the viewer stands on is in row 13, the middle one. The row is padded with
        // blanks up to 43 cells, so it is trimmed before the comparison.
        EXPECT_EQ(trimmed(rowText(m, platform::VISIBLE_PAGE, 13, 10, 43)),
                  shownAs(help.lines[static_cast<size_t>(target)]))
            << "link \"" << l.text << "\" to " << l.target;
        const HelpSection reached = sectionAround(help, target);
        for (int row = 6; row <= 20; ++row) {
            const int shown = target + row - 13;
            if (shown < reached.first || shown > reached.last) {
                EXPECT_EQ(trimmed(rowText(m, platform::VISIBLE_PAGE, row, 10, 43)), "")
                    << "link to " << l.target << ", row " << row << " shows another section";
            }
        }
    }
}

}  // namespace
