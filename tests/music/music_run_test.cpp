// Alt+T's run over a program: which lines it shows and plays, the movement items it skips (as
// the colouring reads them), the column offset it passes on, and Esc ending it.
#include "music/music_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "music_fixture.h"
#include "program_editor/language/syntax_colouring.h"
#include "support/printers.h"

namespace {

using music::MusicLine;
using music::MusicRunView;
using music::MusicTesterState;
using namespace music_testing;

// Collects the line numbers the run asks to show, in order, so a test can tell which lines were
// reached.
struct RunRecord {
    std::vector<int> shown;
    // The callback captures this, so the record must outlive the view made from it.
    MusicRunView view() {
        return {[this](int line) { shown.push_back(line); }, program_editor::parseMovement};
    }
};

// An empty optional means the line holds no music to play.
struct LineCase {
    std::string line;
    std::optional<std::pair<std::string, int>> music;  // text and column offset
};

// The offset is the length of the movement prefix: "/i/seek" has 7 characters, so its music gets
// 7. Exactly one space after the command is dropped, which leaves " q c" from two spaces. Text is
// cut at 42 characters.
TEST(MusicOfLine, StripsMovementItemsAndFindsThePlayCommand) {
    RunRecord record;
    const MusicRunView view = record.view();
    const LineCase cases[] = {
        {"#PLAY efg", {{"efg", 0}}},
        {"#play cde", {{"cde", 0}}},
        {"#Play  q c", {{" q c", 0}}},
        {"/n#play cde", {{"cde", 2}}},
        {"/north#play c", {{"c", 6}}},
        {"?n/s#play c", {{"c", 4}}},
        {"/i/seek#play tcc", {{"tcc", 7}}},
        {"/opp cw n#play c", {{"c", 9}}},
        {"/rndp e?w#play c", {{"c", 9}}},
        {"/cw#play c", std::nullopt},
        {"/ n#play c", std::nullopt},
        {"#play", std::nullopt},
        {"#playc", std::nullopt},
        {"#give ammo 5", std::nullopt},
        {"/x#play c", std::nullopt},
        {"/", std::nullopt},
        {"/n", std::nullopt},
        {"'#play c", std::nullopt},
        {" #play c", std::nullopt},
        {"", std::nullopt},
        {"#play " + std::string(50, 'c'), {{std::string(42, 'c'), 0}}},
    };
    for (const LineCase& c : cases) {
        const std::optional<MusicLine> music = music::musicOfLine(c.line, view);
        // A mismatch must stop the test here, because the lines below dereference both optionals.
        ASSERT_EQ(music.has_value(), c.music.has_value()) << c.line;
        if (!music) continue;
        EXPECT_EQ(music->text, c.music->first) << c.line;
        EXPECT_EQ(music->columnOffset, c.music->second) << c.line;
    }
}

// The run starts at index 2, so the "#play c" at index 1 is neither shown nor heard. The lines
// without music are still shown. Q applies to its own line only: the E after it sounds with length
// 32 again.
TEST(MusicRun, PlaysTheMusicLinesFromTheCurrentLineOn) {
    SoundMachine sm;
    MusicTesterState state;
    RunRecord record;
    const std::vector<std::string> lines = {"@tune", "#play c", "/n#play Qd",
                                            "Hello", "#PLAY e", ":touch"};
    music::testMusicRun(sm.machine(), state, lines, 2, record.view());
    EXPECT_THAT(record.shown, testing::ElementsAre(2, 3, 4, 5));
    EXPECT_THAT(sm.heard(), testing::ElementsAreArray(note(294, 4) + note(330, 32)));
}

TEST(MusicRun, ShowsTheMusicWhereTheLineStandsInTheEditor) {
    // The editor prints a line from column 10: after "/north" and "#play " the music starts
    // in column 10 + 6 + 6.
    SoundMachine sm;
    MusicTesterState state;
    RunRecord record;
    music::testMusicRun(sm.machine(), state, {"/north#play cde"}, 0, record.view());
    const platform::Page& shown = sm.machine().page(platform::VISIBLE_PAGE);
    // Columns count from 1 while the page is a flat array from 0; 12 full rows precede row 13.
    const auto cell = [&](int col) { return shown[12 * platform::SCREEN_COLS + col - 1]; };
    EXPECT_EQ(cell(22), (platform::Cell{'c', 0x13}));
    EXPECT_EQ(cell(23), (platform::Cell{'d', 0x13}));
    // The last character is the bright one because the page still holds the frame of the final
    // step.
    EXPECT_EQ(cell(24), (platform::Cell{'e', 0x1F}));
}

// Esc arrives 300 ms into the first note, which is cut off there, so the log holds 300000 µs of
// 262 Hz. The two later lines are not even shown.
TEST(MusicRun, EscInTheTesterEndsTheRun) {
    SoundMachine sm("<Wait:300><Esc>");
    MusicTesterState state;
    RunRecord record;
    music::testMusicRun(sm.machine(), state, {"#play WCDEF", "#play C", "#play D"}, 0,
                        record.view());
    EXPECT_THAT(record.shown, testing::ElementsAre(0));
    EXPECT_THAT(sm.heard(), testing::ElementsAre(Heard{262, 300000}));
}

// The virtual clock must not move at all, hence the comparison with 0. A style still at 0 proves
// the tester was not entered, as its first call would set one.
TEST(MusicRun, LinesWithoutMusicPassWithoutDelay) {
    SoundMachine sm;
    MusicTesterState state;
    RunRecord record;
    music::testMusicRun(sm.machine(), state, {"#play", "text", "#end", "/n"}, 0, record.view());
    EXPECT_THAT(record.shown, testing::ElementsAre(0, 1, 2, 3));
    EXPECT_DOUBLE_EQ(sm.elapsed(), 0);
    EXPECT_TRUE(sm.heard().empty());
    EXPECT_EQ(state.vuStyle, 0) << "the tester was never called";
}

}  // namespace
