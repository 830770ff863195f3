// The help viewer on the headless machine: what the window shows, the section-bounded keys,
// links, P and the files it cannot read.
#include "program_editor/help_viewer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/box.h"
#include "support/headless_fixture.h"
#include "support/printers.h"
#include "support/program_run.h"

namespace {

using namespace program_editor;
using platform::Cell;
using platform::VISIBLE_PAGE;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing_support::machineWithKeys;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// Checks the help viewer by writing a help file, typing keys into a headless machine and comparing
// the page that is left on screen. The lines of a case become a file through joined, viewHelp runs
// the viewer on it and returns the page, and shownRows cuts the text rows out of that page.
// rowsAround builds the same fifteen rows from the expected lines, with the current line in the
// middle. Files are named without a folder, so each test makes its TempDir before it writes.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The visible page as the viewer left it.
struct Shown {
    // Cells lie row after row, 80 to a row, while the tests count rows and columns from 1 as the
    // screen does: row 13, column 10 is cell 12 * 80 + 9 = 969.
    platform::Page page;

    Cell at(int row, int col) const { return page[(row - 1) * 80 + col - 1]; }
    std::string text(int row, int col, size_t length) const {
        std::string text;
        for (size_t i = 0; i < length; ++i)
            text += static_cast<char>(at(row, col + static_cast<int>(i)).ch);
        return text;
    }
};

// Opens the viewer on a KELPO.HLP of these lines, types the keys, then leaves with Esc. The
// visible page keeps the window as the last pass before Esc drew it.
Shown viewHelp(const std::vector<std::string>& lines, const std::string& keys) {
    writeFile("KELPO.HLP", joined(lines));
    // The viewer runs until it is left, so the script must end with Esc; a case that put its own
    // Esc into the keys would leave the rest untyped in the viewer.
    platform::HeadlessMachine m = machineWithKeys(keys + "<Esc>");
    showHelp(m);
    return {m.page(VISIBLE_PAGE)};
}

// The fifteen text rows, columns 10..52, without their trailing blanks.
std::vector<std::string> shownRows(const Shown& m) {
    std::vector<std::string> rows;
    // Row 13 is the middle one and comes out at index 7, which some tests read directly.
    for (int row = 6; row <= 20; ++row) {
        std::string text = m.text(row, 10, 43);
        // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // text is erased and the row compares equal to "".
        text.erase(text.find_last_not_of(' ') + 1);
        rows.push_back(text);
    }
    return rows;
}

// The rows of a window whose middle row shows `middle` with `above` and `below` around it.
std::vector<std::string> rowsAround(std::vector<std::string> above, const std::string& middle,
                                    std::vector<std::string> below) {
    // The middle line must land at index 7, so the rows before it are filled up with empty ones:
    // two lines above need five. The subtraction is unsigned, so above may hold seven lines at
    // most.
    std::vector<std::string> rows(7 - above.size(), "");
    rows.insert(rows.end(), above.begin(), above.end());
    rows.push_back(middle);
    rows.insert(rows.end(), below.begin(), below.end());
    // Fills the rows below up to fifteen; it would also drop the surplus if below held more than
    // seven lines.
    rows.resize(15, "");
    return rows;
}

std::string centred(const std::string& text) {
    // centredColumn counts from the screen's first column but shownRows starts at column 10, hence
    // the 10 taken off. The text must be short enough to start at column 10 or later, or the count
    // of blanks would turn negative before the cast.
    return std::string(static_cast<size_t>(dialogs::centredColumn(text.size()) - 10), ' ') + text;
}

std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(prefix + std::to_string(i));
    return lines;
}

// Two sections with one line kind each to look at: a heading and a link in the first, plain text
// in the second. The label line takes no row of its own in the window.
const std::vector<std::string> INDEX_FILE{"$Index", ">keys;Keys", "#END",
                                          ":keys",  "Some text",  "#END"};

TEST(HelpViewer, OpensOnTheFirstLineWithItsSectionAround) {
    TempDir dir;
    const Shown m = viewHelp(INDEX_FILE, "");
    // Character 16 is the link marker; the blank after it also ends the hex escape, which would
    // otherwise take in any hex digits that follow.
    EXPECT_THAT(shownRows(m), ElementsAreArray(rowsAround({}, centred("Index"), {"\x10 Keys"})));
    EXPECT_EQ(m.at(13, dialogs::centredColumn(5)), (Cell{'I', 0x1F})) << "heading in white";
    // 29 is 0x1D, blue background 1 and foreground 13. The marker stands in column 10 and the
    // link's text starts in column 12.
    EXPECT_EQ(m.at(14, 10), (Cell{16, 29})) << "link marker in light magenta";
    EXPECT_EQ(m.at(14, 12), (Cell{'K', 0x1B})) << "link text in light cyan";
}

TEST(HelpViewer, TheFrameTitleFooterAndMarkers) {
    TempDir dir;
    const Shown m = viewHelp(INDEX_FILE, "");
    // The corners tell raised from sunken: the outer box is light at the top left and black at the
    // bottom right, the inner box the other way round.
    EXPECT_EQ(m.at(3, 6), (Cell{218, 0x19})) << "raised outer box";
    EXPECT_EQ(m.at(23, 55), (Cell{217, 0x10}));
    EXPECT_EQ(m.at(5, 8), (Cell{218, 0x10})) << "sunken inner box";
    EXPECT_EQ(m.at(21, 53), (Cell{217, 0x19}));
    // The two markers point at the middle row from columns 7 and 54, the gaps between the outer
    // and the inner frame.
    EXPECT_EQ(m.at(13, 7), (Cell{16, 0x1B}));
    EXPECT_EQ(m.at(13, 54), (Cell{17, 0x1B}));
    EXPECT_EQ(m.text(4, dialogs::centredColumn(12), 12), "Quillan Help");
    EXPECT_EQ(m.at(4, dialogs::centredColumn(12)).attr, 0x1B);
    EXPECT_EQ(m.text(22, dialogs::centredColumn(18), 18), "Press [P] to print");
    EXPECT_EQ(m.at(22, dialogs::centredColumn(18)).attr, 0x19);
}

// Down moves the text and not a cursor, so the heading goes up a row and the link takes the
// middle. Following it shows the target without the index, because the section end between them
// bounds the window. Space follows a link just as Enter does.
TEST(HelpViewer, ALinkJumpsToItsLabelShownAloneInItsSection) {
    TempDir dir;
    Shown m = viewHelp(INDEX_FILE, "<Down>");
    EXPECT_THAT(shownRows(m), ElementsAreArray(rowsAround({centred("Index")}, "\x10 Keys", {})));
    m = viewHelp(INDEX_FILE, "<Down><Enter>");
    EXPECT_THAT(shownRows(m), ElementsAreArray(rowsAround({}, "Some text", {})));
    EXPECT_EQ(m.at(13, 10), (Cell{'S', 0x13})) << "plain text in cyan";
    m = viewHelp(INDEX_FILE, "<Down><Space>");
    EXPECT_THAT(shownRows(m), ElementsAreArray(rowsAround({}, "Some text", {})));
}

TEST(HelpViewer, KeysStopAtTheSectionsBounds) {
    // A 20-line section between a short one and another.
    std::vector<std::string> file{">long;Long", "#END", ":long"};
    for (const std::string& line : numbered("line ", 20)) file.push_back(line);
    file.insert(file.end(), {"#END", "after"});
    const struct {
        const char* keys;
        int middle;  // the line on the middle row
    } cases[] = {
        {"", 1},
        {"<Up>", 1},
        {"<Down>", 2},
        {"<PgDn>", 15},
        {"<PgDn><PgDn>", 20},
        {"<PgDn><PgDn><Down>", 20},
        {"<End>", 20},
        {"<End><PgUp>", 6},
        {"<End><PgUp><PgUp>", 1},
        {"<End><Home>", 1},
        {"<Down><Down><Home>", 1},
        {"<Down><Down><Up>", 2},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const Shown m = viewHelp(file, std::string("<Enter>") + c.keys);
        std::vector<std::string> above, below;
        for (int line = std::max(1, c.middle - 7); line < c.middle; ++line)
            above.push_back("line " + std::to_string(line));
        for (int line = c.middle + 1; line <= std::min(20, c.middle + 7); ++line)
            below.push_back("line " + std::to_string(line));
        EXPECT_THAT(shownRows(m),
                    ElementsAreArray(rowsAround(above, "line " + std::to_string(c.middle), below)))
            << c.keys;
    }
}

TEST(HelpViewer, SectionsEndInAnyCaseAndOnlyOneIsShown) {
    TempDir dir;
    // The first section has a single line, so both Down keys must leave it where it is; reading
    // "#end" as text would let them move on.
    const Shown m = viewHelp({"first", "#end", "second", "#End", "third"}, "<Down><Down>");
    EXPECT_THAT(shownRows(m), ElementsAreArray(rowsAround({}, "first", {})));
}

// In each case Enter must leave the opening line in the middle. The last case has a label with the
// very name of the plain line, to show that a line without the link sign is not followed even when
// a target for it exists.
TEST(HelpViewer, LinksThatLeadNowhereDoNothing) {
    const struct {
        const char* what;
        std::vector<std::string> file;
        std::string middle;
    } cases[] = {
        {"no such label", {">nowhere;Nowhere", ":elsewhere", "text"}, "\x10 Nowhere"},
        {"case matters", {">Keys;Keys", "#END", ":keys", "text"}, "\x10 Keys"},
        {"a plain line", {"plain", ":plain", "text"}, "plain"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const Shown m = viewHelp(c.file, "<Enter>");
        EXPECT_EQ(shownRows(m)[7], c.middle) << c.what;
    }
}

// Labels name the line after them and are not lines themselves, so several can name the same one.
// When the named line is a section end, the viewer rests on the next line that can be shown; when
// the label stands after the last line, it rests on that last line, with the rest of its section
// above.
TEST(HelpViewer, LinksFindTheirPlaces) {
    const struct {
        const char* what;
        std::vector<std::string> file;
        std::vector<std::string> expected;
    } cases[] = {
        {"a link without a semicolon names its target with its text",
         {">keys", "#END", ":keys", "Keys text"},
         rowsAround({}, "Keys text", {})},
        {"two labels of one name: the first wins",
         {">twin;Twin", "#END", ":twin", "first", "#END", ":twin", "second"},
         rowsAround({}, "first", {})},
        {"a label before another names the same line",
         {">outer;Outer", "#END", ":outer", ":inner", "shared"},
         rowsAround({}, "shared", {})},
        {"a label inside a section shows the lines around it",
         {">middle;Middle", "#END", "top", ":middle", "centre", "bottom"},
         rowsAround({"top"}, "centre", {"bottom"})},
        {"a label right before a section end: the next section",
         {">edge;Edge", "#END", "before", ":edge", "#END", "next"},
         rowsAround({}, "next", {})},
        {"a label at the end of the file: the last line",
         {">last;Last", "#END", "one", "two", ":last"},
         rowsAround({"one"}, "two", {})},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const Shown m = viewHelp(c.file, "<Enter>");
        EXPECT_THAT(shownRows(m), ElementsAreArray(c.expected)) << c.what;
    }
}

// Opening follows the same rule as a label that names a section end: the view moves forward to the
// first line that can be shown.
TEST(HelpViewer, OpensPastASectionEndAtTheTop) {
    TempDir dir;
    const Shown m = viewHelp({"#END", ":start", "start here", "more"}, "");
    EXPECT_THAT(shownRows(m), ElementsAreArray(rowsAround({}, "start here", {"more"})));
}

TEST(HelpViewer, LongLinesStopAtTheFrame) {
    TempDir dir;
    const std::string line(60, 'x');
    // One long line of each kind, plain, link and heading, since each is placed differently. Down
    // brings the link to row 13, so that the three fill rows 12 to 14, and each must stop at
    // column 52, just before the inner frame.
    const Shown m = viewHelp({line, ">a;" + line, "$" + line}, "<Down>");
    for (int row = 12; row <= 14; ++row) {
        EXPECT_EQ(m.at(row, 52).ch, 'x') << row;
        EXPECT_EQ(m.at(row, 53), (Cell{179, 0x19})) << row << ": the sunken frame stays";
    }
    EXPECT_EQ(m.at(13, 54), (Cell{17, 0x1B})) << "the marker stays";
}

TEST(HelpViewer, PWritesTheSectionAndSaysSoForAMoment) {
    TempDir dir;
    const std::vector<std::string> file{
        ">keys;Keys",       "#END", ":keys", "$Keys", ">moving;Moving around",
        "  Up  one row up", "",     "#END",  "after"};
    const std::string footer = "Section written to HELP.TXT";
    // The two Down keys leave the view in the middle of the section, and the text written must
    // still begin at its heading. The heading is centred with blanks, the link loses its target
    // but keeps a ">", and the empty line stays, while the section end and "after" are left out.
    Shown m = viewHelp(file, "<Enter><Down><Down>P");
    EXPECT_EQ(readFile("HELP.TXT"), std::string(19, ' ') +
                                        "Keys\r\n"
                                        "> Moving around\r\n"
                                        "  Up  one row up\r\n"
                                        "\r\n");
    // Esc follows P at once, so the last pass drawn still carries the message.
    EXPECT_EQ(m.text(22, dialogs::centredColumn(footer.size()), footer.size()), footer);
    EXPECT_EQ(m.at(22, dialogs::centredColumn(footer.size())).attr, 0x1E) << "yellow on blue";

    // Without this the text from the first run would still be there, and the check below would
    // pass even if the small p wrote nothing.
    std::filesystem::remove("HELP.TXT");
    // The wait outlasts the message, so the viewer draws its usual footer again before Esc.
    m = viewHelp(file, "<Enter><Down><Down>p<Wait:3100>");
    EXPECT_THAT(readFile("HELP.TXT"), HasSubstr("Moving around"));
    EXPECT_EQ(m.text(22, dialogs::centredColumn(18), 18), "Press [P] to print")
        << "the footer comes back after its moment";
}

// An existing file is added to and not replaced, and the footer says "added" in place of "written"
// to tell the two apart.
TEST(HelpViewer, PAddsTheSectionToAHelpTextThatIsThereAndLosesNothing) {
    TempDir dir;
    writeFile("HELP.TXT", "my own notes\r\n");
    const std::string footer = "Section added to HELP.TXT";
    const Shown m = viewHelp(INDEX_FILE, "P");
    EXPECT_THAT(readFile("HELP.TXT"), testing::StartsWith("my own notes\r\n"));
    EXPECT_THAT(readFile("HELP.TXT"), HasSubstr("Index"));
    EXPECT_EQ(m.text(22, dialogs::centredColumn(footer.size()), footer.size()), footer);
}

TEST(HelpViewer, AHelpTextThatCannotBeWrittenIsSaid) {
    TempDir dir;
    // A folder of that name makes the file impossible to open for writing; the last check shows
    // that the viewer did not put a file in its place.
    std::filesystem::create_directory("HELP.TXT");
    const std::string footer = "HELP.TXT could not be written";
    const Shown m = viewHelp(INDEX_FILE, "P");
    EXPECT_EQ(m.text(22, dialogs::centredColumn(footer.size()), footer.size()), footer);
    EXPECT_TRUE(std::filesystem::is_directory("HELP.TXT"));
}

// Each failure yields an ordinary help text with a heading and a reason, so the viewer needs no
// separate way to show it. No path at all stands for a file that was not found.
TEST(HelpViewer, AFileThatGivesNothingToShowSaysWhy) {
    TempDir dir;
    std::filesystem::create_directory("folder");
    writeFile("EMPTY.HLP", "");
    // Bytes alone are not enough: this file has a label and two section ends but no line the
    // viewer could rest on, so it counts as holding no text.
    writeFile("ENDS.HLP", "#END\r\n:label\r\n#end\r\n");
    const struct {
        const char* what;
        std::optional<std::string> path;
        const char* says;
    } cases[] = {
        {"missing", std::nullopt, "neither in the"},
        {"a folder", "folder", "could not be read."},
        {"empty", "EMPTY.HLP", "holds no text."},
        {"only section ends", "ENDS.HLP", "holds no text."},
    };
    for (const auto& c : cases) {
        const HelpText help = helpTextFrom(c.path);
        // Stops the test here, since the next check reads the first line.
        ASSERT_FALSE(help.lines.empty()) << c.what;
        EXPECT_EQ(help.lines[0], "$No help text") << c.what;
        EXPECT_THAT(joined(help.lines), HasSubstr(c.says)) << c.what;
    }
}

TEST(HelpViewer, AnEmptyHelpFileOpensOnItsMessage) {
    TempDir dir;
    // No lines give a file of zero bytes. Enter is typed on the message's heading, which is no
    // link, and must change nothing.
    const Shown m = viewHelp({}, "<Enter>");
    EXPECT_THAT(shownRows(m),
                ElementsAreArray(rowsAround({}, centred("No help text"),
                                            {"", "The help file KELPO.HLP holds no text."})));
}

// The file changes between two openings in one process, so a text kept from the first opening
// would show here.
TEST(HelpViewer, TheFileIsReadAgainAtEveryOpening) {
    TempDir dir;
    Shown m = viewHelp({"old text"}, "");
    EXPECT_EQ(shownRows(m)[7], "old text");
    m = viewHelp({"new text"}, "");
    EXPECT_EQ(shownRows(m)[7], "new text");
}

}  // namespace
