// The font loader program, run as DOS would run it on an emulated 8086.
#include "font/glyphs/font_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "font/glyphs/font_file.h"
#include "font/glyphs/font_fixtures.h"
#include "support/dos_emulator.h"
#include "support/headless_fixture.h"
#include "support/tool_skip.h"

using font_fixtures::patternFont;
using font_fixtures::readFile;

namespace {

using namespace testing_support;

// Goes through the real writer, so the emulator runs the same bytes a user would get. The file is
// read back while dir still exists, and only its contents leave the function.
std::string fontProgramFile(const font::Font& f) {
    testing_support::TempDir dir;
    EXPECT_TRUE(font::writeFontFile("LOADER.COM", f));
    return readFile("LOADER.COM");
}

TEST(FontLoaderProgram, IsThePaddedAssemblyOfItsSource) {
    SKIP_WITHOUT_TOOL(std::system("command -v nasm >/dev/null 2>&1") == 0)
        << "nasm is not installed; the loader bytes were not re-assembled";
    testing_support::TempDir dir;
    // The source is named by its full path because the command runs in the temporary folder, where
    // loader.bin is written. The single quotes keep a path with spaces in one piece.
    const std::string command =
        "nasm -f bin -o loader.bin '" QUILLAN_SOURCE_DIR "/src/font/glyphs/loader/font_loader.asm'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string assembled = readFile("loader.bin");
    EXPECT_EQ(assembled.size(), font::LOADER_SIZE);
    EXPECT_EQ(assembled,
              std::string(font::FONT_LOADER_PROGRAM.begin(), font::FONT_LOADER_PROGRAM.end()))
        << "run src/font/glyphs/loader/make_font_loader_bytes.sh after changing font_loader.asm";
}

TEST(FontLoaderProgram, InstallsTheFontBehindItOnEgaAndVga) {
    const font::Font f = patternFont(4);
    const std::string file = fontProgramFile(f);
    // The font follows the loader directly, so its offset in the program's segment is the COM load
    // address plus the loader's length: 256 + 1442 = 1698.
    const uint16_t glyphsOffset = COM_START + font::LOADER_SIZE;
    for (Adapter adapter : {Adapter::EGA, Adapter::VGA_COLOUR, Adapter::VGA_MONO}) {
        SCOPED_TRACE(static_cast<int>(adapter));
        const DosRun run = runUnderDos(file, adapter);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(run.faults.empty()) << run.faults.front();
        // Has to stop the test here, because back() is called on this list further down.
        ASSERT_FALSE(run.videoCalls.empty());
        int fontCalls = 0;
        for (const Registers& r : run.videoCalls) {
            if (r.ax != 0x1100) continue;
            ++fontCalls;
            EXPECT_EQ(r.bx, 0x0E00);  // BH = 14 bytes per glyph, BL = block 0
            // 256 glyphs starting at code 0, the whole font: 256 * 14 = 3584 bytes read from
            // ES:BP.
            EXPECT_EQ(r.cx, 256);
            EXPECT_EQ(r.dx, 0);
            EXPECT_EQ(r.es, DOS_PROGRAM_SEGMENT);
            EXPECT_EQ(r.bp, glyphsOffset);
        }
        EXPECT_EQ(fontCalls, 1);
        EXPECT_EQ(run.videoCalls.back().ax, 0x1100);  // the font call comes after the checks
        // A missing font must end the test before the next line dereferences it.
        ASSERT_TRUE(run.fontAtEsBp);
        EXPECT_EQ(*run.fontAtEsBp, std::string(f.begin(), f.end()));
        EXPECT_EQ(run.printed, "");
        EXPECT_EQ(run.exitStatus, 0);
    }
}

TEST(FontLoaderProgram, WithoutEgaOrVgaPrintsAMessageAndLeavesTheDisplayAlone) {
    const std::string file = fontProgramFile(patternFont(4));
    for (Adapter adapter : {Adapter::NONE, Adapter::VGA_BIOS_WITH_CGA}) {
        SCOPED_TRACE(static_cast<int>(adapter));
        const DosRun run = runUnderDos(file, adapter);
        EXPECT_TRUE(run.faults.empty()) << run.faults.front();
        EXPECT_FALSE(run.fontAtEsBp);
        // AX 0x1A00 asks for the display combination. The shift leaves AH, so function 0x12 passes
        // with whatever subfunction is in AL, while a font call, 0x1100, would fail.
        for (const Registers& r : run.videoCalls)  // queries only
            EXPECT_TRUE(r.ax == 0x1A00 || (r.ax >> 8) == 0x12) << "AX=" << r.ax;
        EXPECT_NE(run.printed.find("EGA or VGA"), std::string::npos) << run.printed;
        ASSERT_TRUE(run.exitStatus);
        // A non-zero status lets a batch file notice through ERRORLEVEL that no font was
        // installed.
        EXPECT_NE(*run.exitStatus, 0);
    }
}

}  // namespace
