// The font loader program, run as DOS would run it on an emulated 8086.
#include "font/font_loader.h"

#include <gtest/gtest.h>
#include <unicorn/unicorn.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "font/font_file.h"
#include "font_fixtures.h"
#include "support/headless_fixture.h"
#include "support/tool_skip.h"

using font_fixtures::patternFont;
using font_fixtures::readFile;

namespace {

constexpr uint16_t PROGRAM_SEGMENT = 0x1000;
constexpr uint32_t SEGMENT_BASE = PROGRAM_SEGMENT * 16;
constexpr uint16_t COM_START = 0x100;
constexpr uint64_t STEP_LIMIT = 100000;      // instructions: the loader needs a few dozen
constexpr uint64_t TIME_LIMIT_US = 2000000;  // a second guard against a runaway program

// What the video BIOS of the emulated machine answers.
enum class Adapter { NONE, EGA, VGA_COLOUR, VGA_MONO, VGA_BIOS_WITH_CGA };

struct Registers {
    uint16_t ax, bx, cx, dx, bp, ds, es;
};

struct DosRun {
    std::vector<Registers> videoCalls;      // every INT 10h, registers on entry
    std::optional<std::string> fontAtEsBp;  // the 3584 bytes addressed by the font call
    std::string printed;                    // INT 21h AH=09h text
    std::optional<int> exitStatus;          // set when the program ended through DOS
    std::vector<std::string> faults;        // anything a well-behaved loader never does
};

struct Emulation {
    Adapter adapter;
    DosRun run;
};

uint16_t readRegister(uc_engine* uc, int reg) {
    uint16_t value = 0;
    uc_reg_read(uc, reg, &value);
    return value;
}

void writeRegister(uc_engine* uc, int reg, uint16_t value) {
    uc_reg_write(uc, reg, &value);
}

Registers registersOf(uc_engine* uc) {
    return {readRegister(uc, UC_X86_REG_AX), readRegister(uc, UC_X86_REG_BX),
            readRegister(uc, UC_X86_REG_CX), readRegister(uc, UC_X86_REG_DX),
            readRegister(uc, UC_X86_REG_BP), readRegister(uc, UC_X86_REG_DS),
            readRegister(uc, UC_X86_REG_ES)};
}

std::string memoryAt(uc_engine* uc, uint16_t segment, uint16_t offset, size_t length) {
    std::string bytes(length, '\0');
    uc_mem_read(uc, uint64_t{segment} * 16 + offset, bytes.data(), length);
    return bytes;
}

void answerVideo(uc_engine* uc, const Registers& r, Emulation& emulation) {
    const bool vgaBios = emulation.adapter == Adapter::VGA_COLOUR ||
                         emulation.adapter == Adapter::VGA_MONO ||
                         emulation.adapter == Adapter::VGA_BIOS_WITH_CGA;
    const bool egaOrVga =
        emulation.adapter != Adapter::NONE && emulation.adapter != Adapter::VGA_BIOS_WITH_CGA;
    if (r.ax == 0x1A00) {  // display combination: only a VGA BIOS knows it
        if (!vgaBios) return;
        const uint16_t display = emulation.adapter == Adapter::VGA_COLOUR ? 0x08
                                 : emulation.adapter == Adapter::VGA_MONO ? 0x07
                                                                          : 0x02;
        writeRegister(uc, UC_X86_REG_AX, 0x001A);
        writeRegister(uc, UC_X86_REG_BX, display);
    } else if ((r.ax >> 8) == 0x12 && (r.bx & 0xFF) == 0x10) {   // EGA information
        if (egaOrVga) writeRegister(uc, UC_X86_REG_BX, 0x0003);  // colour, 256 KB
    } else if (r.ax == 0x1100) {
        emulation.run.fontAtEsBp = memoryAt(uc, r.es, r.bp, platform::FONT_BYTES);
    } else {
        emulation.run.faults.push_back("unexpected video call AX=" + std::to_string(r.ax));
    }
}

void onInterrupt(uc_engine* uc, uint32_t number, void* user) {
    Emulation& emulation = *static_cast<Emulation*>(user);
    const Registers r = registersOf(uc);
    if (number == 0x10) {
        emulation.run.videoCalls.push_back(r);
        answerVideo(uc, r, emulation);
        return;
    }
    if (number == 0x21 && (r.ax >> 8) == 0x09) {
        const std::string text = memoryAt(uc, r.ds, r.dx, 256);
        const size_t end = text.find('$');
        if (end == std::string::npos) emulation.run.faults.push_back("unterminated message");
        emulation.run.printed += text.substr(0, end);
        return;
    }
    if (number == 0x21 && (r.ax >> 8) == 0x4C) {
        emulation.run.exitStatus = r.ax & 0xFF;
    } else if (number == 0x20) {
        emulation.run.exitStatus = 0;
    } else {
        emulation.run.faults.push_back("unexpected interrupt " + std::to_string(number) +
                                       " AX=" + std::to_string(r.ax));
    }
    uc_emu_stop(uc);
}

// Loads the program file at offset 100h of a segment as DOS does for a .COM file and runs it.
DosRun runUnderDos(const std::string& comFile, Adapter adapter) {
    uc_engine* raw = nullptr;
    if (uc_open(UC_ARCH_X86, UC_MODE_16, &raw) != UC_ERR_OK) {
        ADD_FAILURE() << "unicorn cannot emulate an 8086";
        return {};
    }
    const std::unique_ptr<uc_engine, decltype(&uc_close)> uc(raw, &uc_close);
    EXPECT_EQ(uc_mem_map(uc.get(), 0, 0x100000, UC_PROT_ALL), UC_ERR_OK);

    // The program segment prefix: INT 20h at its start (where a RET would land), an empty
    // command tail, and a zero word on top of the stack.
    const uint8_t int20[] = {0xCD, 0x20};
    uc_mem_write(uc.get(), SEGMENT_BASE, int20, sizeof int20);
    const uint8_t emptyTail[] = {0x00, 0x0D};
    uc_mem_write(uc.get(), SEGMENT_BASE + 0x80, emptyTail, sizeof emptyTail);
    EXPECT_LE(comFile.size(), 0xFF00u - COM_START);
    uc_mem_write(uc.get(), SEGMENT_BASE + COM_START, comFile.data(), comFile.size());

    for (int reg : {UC_X86_REG_CS, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_SS})
        writeRegister(uc.get(), reg, PROGRAM_SEGMENT);
    writeRegister(uc.get(), UC_X86_REG_SP, 0xFFFE);

    Emulation emulation{adapter, {}};
    uc_hook hook;
    EXPECT_EQ(uc_hook_add(uc.get(), &hook, UC_HOOK_INTR, reinterpret_cast<void*>(&onInterrupt),
                          &emulation, 1, 0),
              UC_ERR_OK);
    // Unicorn takes linear addresses in 16-bit mode. Running into the interrupt table at
    // address 0 would also end the run, without an exit.
    const uc_err err =
        uc_emu_start(uc.get(), SEGMENT_BASE + COM_START, 0, TIME_LIMIT_US, STEP_LIMIT);
    if (err != UC_ERR_OK) emulation.run.faults.push_back(uc_strerror(err));
    return emulation.run;
}

std::string fontProgramFile(const font::Font& f) {
    testing_support::TempDir dir;
    EXPECT_TRUE(font::writeFontFile("LOADER.COM", f));
    return readFile("LOADER.COM");
}

TEST(FontLoaderProgram, IsThePaddedAssemblyOfItsSource) {
    SKIP_WITHOUT_TOOL(std::system("command -v nasm >/dev/null 2>&1") == 0)
        << "nasm is not installed; the loader bytes were not re-assembled";
    testing_support::TempDir dir;
    const std::string command =
        "nasm -f bin -o loader.bin '" QUILLAN_SOURCE_DIR "/src/font/loader/font_loader.asm'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string assembled = readFile("loader.bin");
    EXPECT_EQ(assembled.size(), font::LOADER_SIZE);
    EXPECT_EQ(assembled,
              std::string(font::FONT_LOADER_PROGRAM.begin(), font::FONT_LOADER_PROGRAM.end()))
        << "run src/font/loader/make_font_loader_bytes.sh after changing font_loader.asm";
}

TEST(FontLoaderProgram, InstallsTheFontBehindItOnEgaAndVga) {
    const font::Font f = patternFont(4);
    const std::string file = fontProgramFile(f);
    const uint16_t glyphsOffset = COM_START + font::LOADER_SIZE;
    for (Adapter adapter : {Adapter::EGA, Adapter::VGA_COLOUR, Adapter::VGA_MONO}) {
        SCOPED_TRACE(static_cast<int>(adapter));
        const DosRun run = runUnderDos(file, adapter);
        EXPECT_TRUE(run.faults.empty()) << run.faults.front();
        ASSERT_FALSE(run.videoCalls.empty());
        int fontCalls = 0;
        for (const Registers& r : run.videoCalls) {
            if (r.ax != 0x1100) continue;
            ++fontCalls;
            EXPECT_EQ(r.bx, 0x0E00);  // BH = 14 bytes per glyph, BL = block 0
            EXPECT_EQ(r.cx, 256);
            EXPECT_EQ(r.dx, 0);
            EXPECT_EQ(r.es, PROGRAM_SEGMENT);
            EXPECT_EQ(r.bp, glyphsOffset);
        }
        EXPECT_EQ(fontCalls, 1);
        EXPECT_EQ(run.videoCalls.back().ax, 0x1100);  // the font call comes after the checks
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
        for (const Registers& r : run.videoCalls)  // queries only
            EXPECT_TRUE(r.ax == 0x1A00 || (r.ax >> 8) == 0x12) << "AX=" << r.ax;
        EXPECT_NE(run.printed.find("EGA or VGA"), std::string::npos) << run.printed;
        ASSERT_TRUE(run.exitStatus);
        EXPECT_NE(*run.exitStatus, 0);
    }
}

}  // namespace
