// The mouse in the running editor, dialog kind by dialog kind: what a few clicks do is what the
// keys for the same action do, screen for screen. Each case opens its dialog by keys, then acts
// by the mouse in one run and by keys in the other, and ends with the dialog on the screen.
#include <gtest/gtest.h>

#include <string>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/snapshot_diff.h"
#include "support/world_builder.h"

namespace {

using namespace testing_support;

struct SameAction {
    const char* name;
    std::string opening;  // the keys that open the dialog, in both runs
    std::string mouse;
    std::string keys;
};

void PrintTo(const SameAction& c, std::ostream* out) {
    *out << c.name;
}

// The screen the script leaves, in a folder with three worlds to choose from.
std::string screenAfter(const std::string& script, const std::vector<std::string>& options = {}) {
    TempDir dir;
    for (const char* name : {"ALPHA", "BETA", "GAMMA"}) {
        WorldSpec spec;
        spec.name = name;
        writeFile(std::string(name) + ".ZZT", worldFile(spec, {boardRecord(BoardSpec{})}));
    }
    const ProgramResult result = runHeadless(script, {"&"}, options);
    EXPECT_EQ(result.status, 3) << result.output;
    return readFile("screen.bin");
}

class MouseAndKeys : public testing::TestWithParam<SameAction> {};

TEST_P(MouseAndKeys, LeaveTheSameScreen) {
    const SameAction& c = GetParam();
    const std::string byKeys = screenAfter(c.opening + c.keys);
    ASSERT_FALSE(sameBytes(screenAfter(c.opening), byKeys)) << "the keys do something";
    EXPECT_TRUE(sameBytes(byKeys, screenAfter(c.opening + c.mouse)));
}

// The program editor on an object right of the player, with three lines typed: the cursor on
// "ghi" on row 13, "def" on row 12, "abc" on row 11.
const std::string PROGRAM = "<Right><F2>O<Enter>abc<Enter>def<Enter>ghi";

INSTANTIATE_TEST_SUITE_P(
    Dialogs, MouseAndKeys,
    testing::Values(
        // Pointer menus.
        SameAction{"BoardInfoPointer", "A", "<Click:10,12>", "<Down><Down>"},
        SameAction{"BoardInfoClickOnThePointersRow", "A", "<Click:10,12><Click:40,12>",
                   "<Down><Down><Enter>"},
        SameAction{"BoardInfoDoubleClick", "A", "<DoubleClick:10,12>", "<Down><Down><Enter>"},
        SameAction{"WorldInfo", "W", "<Click:10,24><Click:10,24>", "<End><Enter>"},
        SameAction{"Configuration", "O", "<DoubleClick:15,18>", repeated("<Down>", 4) + "<Enter>"},
        SameAction{"Transport", "T", "<Click:25,14>", "<Down>"},
        SameAction{"StatEditor", "<Right><F2>O", "<Click:20,10><Wheel:Down>", "<Down><Down><Down>"},
        // Scrolling lists.
        SameAction{"FileSelector", "L", "<Click:12,15>", "<Down><Down>"},
        SameAction{"FileSelectorWheel", "L", "<Wheel:Down><Wheel:Down><Wheel:Up>", "<Down>"},
        SameAction{"BoardList", "B", "<Click:12,14>", "<Down>"},
        SameAction{"Help", "H", "<Click:12,15>", "<Down><Down>"},
        SameAction{"HelpLinkFollowedOnAClick", "H", "<Click:14,20>",
                   repeated("<Down>", 7) + "<Enter>"},
        // Two boards added, which no exit reaches: two findings of the check.
        SameAction{"CheckFindings", "B<Down><Enter>B<Down><Down><Enter><F8>", "<Click:20,14>",
                   "<Down>"},
        SameAction{"Library", "<Right><F5>", "<DoubleClick:12,13><Click:12,16>",
                   "<Enter><Down><Down><Down>"},
        // Pickers, opened again to show what they chose.
        SameAction{"ColourPicker", "C", "<Click:20,12>C",
                   repeated("<Left>", 10) + "<Down><Down><Enter>C"},
        SameAction{"CharacterPicker", "O<Down><Down>", "<Click:15,13><Click:20,12>",
                   "<Enter>" + repeated("<Right>", 5) + "<Down><Down><Enter>"},
        // A text field.
        SameAction{"FileNameField", "S", "<Click:28,13><Del>", "<Right><Right><Right><Del>"},
        // The program editor and the font editor.
        SameAction{"ProgramEditorClick", PROGRAM, "<Click:11,12>X", "<Up><Home><Right>X"},
        SameAction{"ProgramEditorBlock", PROGRAM, "<Drag:10,11,10,12>",
                   "<Up><Up><F7><Down><F8><Home>"},
        SameAction{"FontEditor", "<Alt+C>", "<Drag:13,9,19,9>",
                   "<Down><Down>" + repeated("<Space><Right>", 3) + "<Space>"},
        // The board, then board info over the cursor: a drag plots as Shift and the arrows do,
        // a palette's entry clicked places it.
        SameAction{"BoardDrag", "", "<Drag:35,13,40,13>A",
                   repeated("<Right>", 5) + repeated("<Shift+Right>", 5) + "<Space>A"},
        SameAction{"Palette", "<Right><F1>", "<Click:70,9>A", "GA"}),
    [](const testing::TestParamInfo<SameAction>& info) { return std::string(info.param.name); });

TEST(MouseRun, NoMouseTakesNoMouseEvents) {
    const std::string keys = "<Click:40,3><Space>A";
    const std::string off = screenAfter(keys, {"--no-mouse"});
    EXPECT_NE(dumpCell(off, 3, 40).ch, 219) << "the click moved no cursor: Space plotted nothing";
    EXPECT_EQ(dumpCell(screenAfter(keys), 3, 40).ch, 219) << "with the mouse it does";
}

}  // namespace
