// The editor in a real terminal: `quillan --terminal` in a tmux pane of 80 x 25.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/tool_skip.h"
#include "tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using terminal_testing::PaneCell;
using terminal_testing::paneRowText;
using terminal_testing::PaneScreen;
using terminal_testing::TmuxPane;

constexpr const char* PLAYER = "\xE2\x98\xBB";  // ☻
constexpr const char* SOLID = "\xE2\x96\x88";   // █
constexpr int WHITE = 97;
constexpr int ON_BLUE = 44;
constexpr int ON_BLACK = 40;

const PaneCell& cellAt(const PaneScreen& screen, int row, int col) {
    return screen.at(static_cast<size_t>(row - 1)).at(static_cast<size_t>(col - 1));
}

// The last row of the pane that is not blank.
std::string lastLine(const PaneScreen& screen) {
    for (int row = static_cast<int>(screen.size()); row >= 1; --row)
        if (const std::string text = paneRowText(screen, row); !text.empty()) return text;
    return "";
}

class EditorInTmux : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_TOOL(TmuxPane::tmuxAvailable()) << "tmux is not installed";
        dir_ = std::make_unique<testing_support::TempDir>();
        pane_ = std::make_unique<TmuxPane>(dir_->path(), 80, 25);
        ASSERT_TRUE(pane_->waitFor([](const PaneScreen& s) { return lastLine(s) == "$"; }))
            << "the shell's prompt";
        // The editor's settings are the test's own, in config/; the pid file lets the test send
        // signals; before.txt keeps the terminal's modes; a crash signal is sent on purpose, so
        // no core file.
        if (!settings().empty()) {
            fs::create_directories("config/quillan");
            testing_support::writeFile("config/quillan/settings", settings());
        }
        pane_->type(
            std::string("ulimit -c 0; stty -g > before.txt; XDG_CONFIG_HOME=\"$PWD/config\" sh -c "
                        "'echo $$ > quillan.pid; exec \"$0\" \"$@\"' '") +
            QUILLAN_BINARY + "' --terminal '&'; echo \"editor status $?\"");
        pane_->press({"Enter"});
        ASSERT_TRUE(showsCell(13, 30, PLAYER, WHITE, ON_BLUE)) << "the player of the new world";
    }

    void TearDown() override {
        if (pane_ && editorRunning()) kill(editorPid(), SIGTERM);
    }

    // What the editor's settings file holds; none when empty.
    virtual std::string settings() const { return {}; }

    // Whether the terminal reports presses, releases and drags in the SGR form, as tmux says.
    bool mouseReported() { return pane_->format("#{mouse_button_flag}#{mouse_sgr_flag}") == "11"; }

    // Sends an SGR mouse report, as the terminal does for a press ("M") or a release ("m").
    void sendMouse(const std::string& report) {
        std::vector<std::string> hex;
        char byte[3];
        for (const char c : "\x1b[<" + report) {
            std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(c));
            hex.push_back(byte);
        }
        pane_->sendBytes(hex);
    }

    // Waits for the cell to show: the blinking cursor hides a cell half of the time.
    bool showsCell(int row, int col, const std::string& ch, int fg, int bg) {
        return pane_->waitFor([&](const PaneScreen& s) {
            const PaneCell& cell = cellAt(s, row, col);
            return cell.ch == ch && cell.fg == fg && cell.bg == bg;
        });
    }

    bool showsText(const std::string& text) {
        return pane_->waitFor([&](const PaneScreen& s) {
            for (int row = 1; row <= static_cast<int>(s.size()); ++row)
                if (paneRowText(s, row).find(text) != std::string::npos) return true;
            return false;
        });
    }

    // The terminal's modes as the shell has them now (stty -g), once the prompt is back.
    std::string shellModes(const std::string& file) {
        pane_->type("stty -g > " + file + "; echo recorded");
        pane_->press({"Enter"});
        const bool recorded = pane_->waitFor([](const PaneScreen& s) {
            for (int row = 1; row <= static_cast<int>(s.size()); ++row)
                if (paneRowText(s, row) == "recorded") return true;
            return false;
        });
        if (!recorded) return "(not recorded)";
        return testing_support::readFile(file);
    }

    // The editor has ended and left the shell's screen as it was.
    void expectPaneRestored() {
        ASSERT_TRUE(pane_->waitFor([](const PaneScreen& s) { return lastLine(s) == "$"; }))
            << "a clean prompt";
        EXPECT_FALSE(editorRunning());
        EXPECT_EQ(pane_->format("#{alternate_on}"), "0") << "back on the main screen";
        EXPECT_EQ(pane_->format("#{cursor_flag}"), "1") << "the cursor shows";
        EXPECT_EQ(pane_->format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000")
            << "no mouse reports";
        int editorCells = 0;
        int colouredCells = 0;
        for (const auto& row : pane_->capture()) {
            for (const PaneCell& cell : row) {
                editorCells += cell.ch == PLAYER || cell.ch == SOLID;
                colouredCells += cell.fg != 39 || cell.bg != 49 || cell.blink;
            }
        }
        EXPECT_EQ(editorCells, 0) << "nothing of the editor is left";
        EXPECT_EQ(colouredCells, 0) << "the colours are reset";
        EXPECT_EQ(shellModes("after.txt"), testing_support::readFile("before.txt"))
            << "the terminal's modes are put back";
    }

    pid_t editorPid() const { return std::stoi(testing_support::readFile("quillan.pid")); }
    bool editorRunning() const { return fs::exists("quillan.pid") && kill(editorPid(), 0) == 0; }

    std::unique_ptr<testing_support::TempDir> dir_;
    std::unique_ptr<TmuxPane> pane_;
};

TEST_F(EditorInTmux, ArrowsSpaceAndShiftArrowsDrawAndAltArrowsJump) {
    pane_->press({"Right", "Space"});
    EXPECT_TRUE(showsCell(13, 31, SOLID, WHITE, ON_BLACK)) << "Space plots a Solid wall";
    pane_->press({"Down", "Down", "Space"});
    EXPECT_TRUE(showsCell(15, 31, SOLID, WHITE, ON_BLACK));
    // Shift+arrows plot where the cursor stands, then move it.
    pane_->press({"S-Right", "S-Right", "S-Down"});
    EXPECT_TRUE(showsCell(15, 32, SOLID, WHITE, ON_BLACK));
    EXPECT_TRUE(showsCell(15, 33, SOLID, WHITE, ON_BLACK));
    // Alt+Right in xterm's form jumps 10 columns without drawing: cursor now at row 16.
    pane_->press({"M-Right", "Space"});
    EXPECT_TRUE(showsCell(16, 43, SOLID, WHITE, ON_BLACK));
    EXPECT_EQ(cellAt(pane_->capture(), 16, 38).ch, " ") << "a jump does not draw";
    // Alt+Down as Esc followed by the arrow's sequence jumps 5 rows.
    pane_->sendBytes({"1b", "1b", "5b", "42"});
    pane_->press({"Space"});
    EXPECT_TRUE(showsCell(21, 43, SOLID, WHITE, ON_BLACK));
    pane_->press({"M-Up", "M-Left", "Space"});
    EXPECT_TRUE(showsCell(16, 33, SOLID, WHITE, ON_BLACK));
}

TEST_F(EditorInTmux, TheMouseIsReportedWhileTheEditorRunsAndADragDraws) {
    EXPECT_TRUE(mouseReported());
    sendMouse("0;40;5M");
    sendMouse("32;44;5M");  // a move with the left button held, four cells on
    sendMouse("0;44;5m");
    for (int col = 40; col <= 43; ++col)
        EXPECT_TRUE(showsCell(5, col, SOLID, WHITE, ON_BLACK)) << "column " << col;
    sendMouse("2;50;20M");  // a right click moves the cursor there
    sendMouse("2;50;20m");
    pane_->press({"Space"});
    EXPECT_TRUE(showsCell(20, 50, SOLID, WHITE, ON_BLACK));
}

TEST_F(EditorInTmux, TwoQuickPressesOnACellAreADoubleClick) {
    // The terminal does not say so: the editor counts them. On the player's tile, Enter's
    // dialog: the player's stat editor.
    sendMouse("0;30;13M");
    sendMouse("0;30;13m");
    sendMouse("0;30;13M");
    sendMouse("0;30;13m");
    EXPECT_TRUE(showsText("Player"));
}

class EditorWithTheMouseOff : public EditorInTmux {
protected:
    std::string settings() const override { return "# as a user writes it\nmouse = off\n"; }
};

TEST_F(EditorWithTheMouseOff, AsksForNoMouseReportsAndTakesNone) {
    EXPECT_EQ(pane_->format("#{mouse_button_flag}#{mouse_sgr_flag}"), "00");
    sendMouse("0;40;5M");
    sendMouse("32;44;5M");
    sendMouse("0;44;5m");
    pane_->press({"Right", "Space"});
    ASSERT_TRUE(showsCell(13, 31, SOLID, WHITE, ON_BLACK)) << "keys work";
    EXPECT_NE(cellAt(pane_->capture(), 5, 41).ch, SOLID) << "the drag drew nothing";
}

TEST_F(EditorInTmux, APasteInTheMainLoopDoesNothing) {
    pane_->press({"Right"});
    ASSERT_TRUE(showsCell(13, 30, PLAYER, WHITE, ON_BLUE));
    const PaneScreen before = pane_->capture();
    // Typed, these keys would plot (Space), ask to quit (q) and answer yes (y).
    pane_->paste("a quiet day");
    pane_->press({"Down", "Space"});
    ASSERT_TRUE(showsCell(14, 31, SOLID, WHITE, ON_BLACK)) << "the keys typed after the paste";
    const PaneScreen after = pane_->capture();
    EXPECT_TRUE(editorRunning());
    EXPECT_NE(cellAt(after, 13, 31).ch, SOLID) << "the pasted blank plotted nothing";
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            if (col == 31 && (row == 13 || row == 14)) continue;  // the cursor's cells
            EXPECT_EQ(cellAt(after, row, col).ch, cellAt(before, row, col).ch)
                << "row " << row << ", column " << col << " changed: a dialog opened?";
        }
    }
}

TEST_F(EditorInTmux, AFileNameFieldTakesAPaste) {
    // The paste's letters, in overwrite mode over the name; its blanks are no file name's.
    pane_->press({"S"});
    ASSERT_TRUE(showsText("Type filename:"));
    pane_->press({"Insert"});
    pane_->paste("a quiet day");
    EXPECT_TRUE(showsText("aquietdayZZT"));
    pane_->press({"Escape"});
    EXPECT_TRUE(pane_->waitFor([](const PaneScreen& s) {
        for (int row = 1; row <= static_cast<int>(s.size()); ++row)
            if (paneRowText(s, row).find("Type filename:") != std::string::npos) return false;
        return true;
    })) << "Esc leaves the field";
}

class EditorEndedBySignal : public EditorInTmux, public ::testing::WithParamInterface<int> {};

TEST_P(EditorEndedBySignal, RestoresThePane) {
    ASSERT_EQ(pane_->format("#{alternate_on}"), "1");
    ASSERT_TRUE(mouseReported());
    kill(editorPid(), GetParam());
    expectPaneRestored();
}

INSTANTIATE_TEST_SUITE_P(TerminatingAndCrashSignals, EditorEndedBySignal,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGSEGV),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

class EditorQuitBy : public EditorInTmux, public ::testing::WithParamInterface<const char*> {};

TEST_P(EditorQuitBy, AnsweringYesEndsTheProgramAndRestoresThePane) {
    pane_->press({GetParam()});
    ASSERT_TRUE(showsText("Are you sure? (Y/N)"));
    pane_->press({"y"});
    EXPECT_TRUE(showsText("editor status 0"));
    expectPaneRestored();
}

// Esc is a lone Esc only after its wait: the prompt shows that it was not taken for Alt.
INSTANTIATE_TEST_SUITE_P(QuitKeys, EditorQuitBy, ::testing::Values("q", "Escape"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

TEST_F(EditorInTmux, ASmallTerminalAsksToBeEnlargedAndDrawingResumes) {
    pane_->resize(60, 20);
    EXPECT_TRUE(showsText("Please make the terminal at least 80 x 25 (it is 60 x 20)."));
    pane_->resize(80, 25);
    EXPECT_TRUE(showsCell(13, 30, PLAYER, WHITE, ON_BLUE));
}

TEST_F(EditorInTmux, KeysTypedOnASmallTerminalAreDroppedButQAsksToQuit) {
    pane_->resize(60, 20);
    ASSERT_TRUE(showsText("(it is 60 x 20)."));
    // Typed blind: a move, a plot and a replace-all. The q after them shows that they were
    // read; N leaves the question.
    pane_->press({"Right", "Space", "C-c"});
    pane_->press({"q"});
    ASSERT_TRUE(showsText("Are you sure? (Y/N)"));
    pane_->press({"n"});
    ASSERT_TRUE(showsText("Q quits."));
    pane_->resize(80, 25);
    ASSERT_TRUE(showsCell(13, 30, PLAYER, WHITE, ON_BLUE));
    const PaneScreen after = pane_->capture();
    EXPECT_NE(cellAt(after, 13, 31).ch, SOLID) << "nothing was plotted";
    EXPECT_NE(cellAt(after, 5, 5).ch, SOLID) << "nothing was replaced";
    // Keys are taken again, from where the cursor stood before.
    pane_->press({"Down", "Space"});
    EXPECT_TRUE(showsCell(14, 30, SOLID, WHITE, ON_BLACK));
    EXPECT_TRUE(editorRunning());
}

TEST_F(EditorInTmux, ATinyTerminalShowsTheWholeRequestAndEscThenYQuits) {
    pane_->resize(30, 3);
    ASSERT_TRUE(showsText("least 80 x 25 (it is 30 x 3)."));
    EXPECT_EQ(paneRowText(pane_->capture(), 1), "Please make the terminal at");
    EXPECT_EQ(paneRowText(pane_->capture(), 3), "Q quits.");
    pane_->press({"Escape"});
    ASSERT_TRUE(showsText("Are you sure? (Y/N)"));
    pane_->press({"y"});
    pane_->resize(80, 25);
    EXPECT_TRUE(showsText("editor status 0")) << "as Q then Y on the board ends it";
    expectPaneRestored();
}

TEST_F(EditorInTmux, SigtstpPutsTheTerminalBackAndResumingRedraws) {
    pane_->press({"Right", "Space"});
    ASSERT_TRUE(showsCell(13, 31, SOLID, WHITE, ON_BLACK));
    kill(editorPid(), SIGTSTP);
    ASSERT_TRUE(showsText("Stopped"));
    EXPECT_EQ(pane_->format("#{alternate_on}"), "0");
    EXPECT_FALSE(mouseReported()) << "the shell gets no mouse reports";
    EXPECT_EQ(shellModes("stopped.txt"), testing_support::readFile("before.txt"));
    pane_->type("fg");
    pane_->press({"Enter"});
    EXPECT_TRUE(showsCell(13, 30, PLAYER, WHITE, ON_BLUE)) << "redrawn after resuming";
    EXPECT_TRUE(showsCell(13, 31, SOLID, WHITE, ON_BLACK)) << "with what was drawn before";
    EXPECT_EQ(pane_->format("#{alternate_on}"), "1");
    EXPECT_TRUE(mouseReported());
    // Keys work again: raw mode is back.
    pane_->press({"Down", "Space"});
    EXPECT_TRUE(showsCell(14, 31, SOLID, WHITE, ON_BLACK));
}

}  // namespace
