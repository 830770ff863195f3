// The world text form: every world the reader takes whole builds back from its text byte for
// byte, edits made in the text are what the world then holds, and a text that is not the form
// is refused with the line that is wrong.
#include "versioning/text_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_run.h"
#include "support/unusual_world.h"
#include "support/world_builder.h"
#include "versioning_fixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace versioning;
using namespace versioning_test;
using ::testing::HasSubstr;

// Takes file bytes to content, content to text, then the text back to content and to file bytes. A
// text that is refused fails the test and gives an empty string, so the caller's comparison with
// the file fails as well. The error is read just when the expectation fails, since a successful
// result holds none.
std::string rebuilt(const std::string& file) {
    const auto back = readWorldText(worldText(contentOfFile(file)));
    EXPECT_TRUE(back) << back.error().what;
    return back ? fileOf(*back) : "";
}

TEST(TextForm, EveryWorldBuildsBackFromItsText) {
    std::vector<std::pair<std::string, std::string>> worlds = {
        {"the sample", sampleWorld()},
        {"unusual bytes everywhere and a damaged board",
         testing_support::unusualWorld({testing_support::damagedBoardRecord()})},
    };
    for (const char* name : {"TOWN.ZZT", "TIMMY.ZZT"}) {
        // These worlds are optional: where the shared folder lacks them, the two built worlds
        // above are still tested.
        const fs::path source = fs::path(QUILLAN_SHARED_WORLDS) / name;
        if (fs::exists(source))
            worlds.emplace_back(name, testing_support::readFile(source.string()));
    }
    // Comparing inside EXPECT_TRUE keeps a failure to the world's name, where EXPECT_EQ would
    // print two binary files.
    for (const auto& [name, file] : worlds) EXPECT_TRUE(rebuilt(file) == file) << name;
}

TEST(TextForm, NamesItsFormAndShowsTheWorldByName) {
    const std::string text = worldText(sampleContent());
    EXPECT_THAT(text, ::testing::StartsWith("zzt-world-text 1\nworld\n  name \"SAMPLE\"\n"));
    EXPECT_THAT(text, HasSubstr("\nboard 1\n  title \"Hall\"\n  max-shots 255\n"));
    // The stat's position stands in its heading and not among its fields. Program lines are
    // indented by six blanks, and their carriage returns become line ends of the text.
    EXPECT_THAT(text, HasSubstr("\n  stat 2 at (10, 5)\n    cycle 1\n    program\n"
                                "      @Guard\n      #end\n      :touch\n      Hello!\n"
                                "      #end\n  stat 3 at (20, 8)\n"));
    // A row is 60 symbols, a blank, then two hex digits of colour for each tile. Nine blanks put
    // the face in column 10; its colour 0F follows 18 zeros, two for each of those nine tiles, and
    // 100 zeros cover the fifty tiles after it.
    EXPECT_THAT(text, HasSubstr("\n    " + std::string(9, ' ') + "☺" + std::string(50, ' ') + " " +
                                std::string(18, '0') + "0F" + std::string(100, '0') + "\n"))
        << "row 5 of the hall, the object at column 10";
}

// The sample's text changed by `edit`, built.
WorldContent editedText(void (*edit)(std::string&)) {
    // The edit works on a fresh copy of the sample's text, so no edit sees the changes of another.
    std::string text = worldText(sampleContent());
    edit(text);
    auto content = readWorldText(text);
    EXPECT_TRUE(content) << content.error().what;
    return content.value_or(WorldContent{});
}

// Changes the first match and no other, so `from` must be long enough to name its place. The
// assertion makes a missing match fail the test, but it leaves just this function: the calling
// edit goes on with the text unchanged.
void replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(TextForm, EditsInTheTextAreWhatTheWorldHolds) {
    const WorldContent renamed =
        editedText([](std::string& t) { replace(t, "  name \"SAMPLE\"", "  name \"OTHER\""); });
    EXPECT_EQ(renamed.world.name, "OTHER");

    // One program line becomes three. The record is then compared whole with one from the world
    // builder, so the program's length must have been worked out anew from the text.
    const WorldContent reprogrammed = editedText(
        [](std::string& t) { replace(t, "      Hello!\n", "      Hello there!\n\n      Bye.\n"); });
    ASSERT_EQ(reprogrammed.boards.size(), 3u);
    EXPECT_EQ(
        *reprogrammed.boards[1].board.stats[2],
        testing_support::statRecord(10, 5, "@Guard\r#end\r:touch\rHello there!\r\rBye.\r#end\r"))
        << "a blank line is an empty program line, the length follows the text";

    // The new position takes the place of the old one in the heading, and P1 is added as a line of
    // its own below it.
    const WorldContent moved = editedText([](std::string& t) {
        replace(t, "  stat 3 at (20, 8)", "  stat 3 at (21, 8)\n    p1 65");
    });
    EXPECT_EQ(world::statByte(*moved.boards[1].board.stats[3], world::statfield::X), 21);
    EXPECT_EQ(world::statByte(*moved.boards[1].board.stats[3], world::statfield::P1), 65);
    // The index from tiles to stats is not written in the text, so the reader must derive it from
    // the stats' positions: the cell of (21, 8) has to name stat 3.
    EXPECT_EQ(moved.boards[1].board.statIndex[world::tileIndex(21, 8)], 3);

    const WorldContent dosLineEnds = editedText([](std::string& t) {
        // The new text is gathered apart and assigned after the loop, as changing `t` while
        // walking over it would spoil the iteration.
        std::string crlf;
        for (const char c : t) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        t = crlf;
    });
    // Equality with the original file shows that the carriage return before a line end is dropped;
    // one that was kept would end up in names and programs.
    EXPECT_TRUE(fileOf(dosLineEnds) == sampleWorld()) << "a text checked out with CR LF";
}

TEST(TextForm, ATextThatIsNotTheFormIsRefusedWithItsLine) {
    // Each case below makes one edit to this text and names a part of the error it must bring. In
    // the damaged record, "02 00" announces two bytes while three follow; "00*3" is three zero
    // bytes, where the message field holds 61.
    const std::string good = worldText(sampleContent());
    const struct {
        const char* name;
        void (*edit)(std::string&);
        const char* error;
    } cases[] = {
        {"another form", [](std::string& t) { replace(t, "zzt-world-text 1", "zzt-world-text 2"); },
         "line 1: a world text begins with the line \"zzt-world-text 1\""},
        {"an unknown field", [](std::string& t) { replace(t, "  ammo 0", "  bullets 0"); },
         "line 4: no field of the world is called \"bullets\""},
        {"a number out of range",
         [](std::string& t) { replace(t, "  max-shots 255", "  max-shots 256"); },
         "expected a number from 0 to 255"},
        {"a name too long",
         [](std::string& t) { replace(t, "\"SAMPLE\"", "\"ABCDEFGHIJKLMNOPQRSTU\""); },
         "line 3: the text is longer than the field's 20 characters"},
        {"boards out of order", [](std::string& t) { replace(t, "board 2\n", "board 3\n"); },
         "expected \"board 2\""},
        {"stats out of order", [](std::string& t) { replace(t, "  stat 3 at", "  stat 4 at"); },
         "expected \"stat 3 at (X, Y)\""},
        {"a row of tiles missing",
         [](std::string& t) {
             // The 8 is the length of "  tiles\n", so `row` is the start of the first board's
             // first row.
             const size_t row = t.find("  tiles\n") + 8;
             // The count runs through the row's own line end, so a whole line goes and 24 rows are
             // left, without a blank line in place of the missing one.
             t.erase(row, t.find('\n', row) + 1 - row);
         },
         "expected 25 rows of tiles"},
        {"a raw field of the wrong size",
         [](std::string& t) { replace(t, "  max-shots 255", "  message 00*3"); },
         "the field holds 61 bytes, not 3"},
        {"a program and a borrowed one",
         [](std::string& t) {
             // A negative length stands for a program borrowed from another stat, so it cannot go
             // together with a program of the stat's own. The match is the first program in the
             // text, the object's in the hall.
             replace(t, "    program\n", "    program-length -2\n    program\n");
         },
         "a stat has one program"},
        {"a damaged record longer than its size says",
         [](std::string& t) { t += "board 3 damaged: cut\n  record 02 00 AA BB CC\n"; },
         "line 146: the record's first two bytes must give the number of bytes after them"},
        {"a character no byte shows", [](std::string& t) { replace(t, "@Guard", "@Gu\tard"); },
         "not in code page 437"},
    };
    for (const auto& c : cases) {
        std::string text = good;
        c.edit(text);
        const auto refused = readWorldText(text);
        EXPECT_FALSE(refused) << c.name;
        const std::string& error = refused.error().what;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.name;
        // The expected parts above often leave out the line number, so its presence is checked
        // here for all the cases.
        EXPECT_THAT(error, ::testing::StartsWith("line ")) << c.name;
    }
}

TEST(TextForm, AProgramsLastLineWithoutItsLineEndIsKept) {
    // "a\rb" and "a\rb\r" have the same two lines, so the split must also remember whether the
    // last one was ended. "\r" is one empty line that was ended, and "a\r\r" ends with an empty
    // line that must not be lost.
    for (const std::string program : {"a\rb", "a\rb\r", "\r", "a\r\r", "x"}) {
        const ProgramLines lines = programLines(program);
        EXPECT_EQ(programOfLines(lines), program);
    }
}

}  // namespace
