/*
 * Runs a DOS program image in Unicorn's 16-bit x86 emulation and reports what it asked of the BIOS
 * and DOS. runUnderDos lays out memory and registers as DOS would, then starts the engine with
 * onInterrupt hooked to software interrupts. Each interrupt is recorded in the DosRun that one
 * Emulation carries through the hook's user pointer; video calls are also answered according to
 * the chosen adapter. Unexpected calls are collected as faults in the result, for the calling test
 * to judge.
 */
#include "support/dos_emulator.h"

#include <gtest/gtest.h>
#include <unicorn/unicorn.h>

#include <memory>

#include "platform/machine.h"

namespace testing_support {

namespace {

constexpr uint32_t SEGMENT_BASE = DOS_PROGRAM_SEGMENT * 16;
constexpr uint64_t STEP_LIMIT = 100000;      // instructions: the loader needs a few dozen
constexpr uint64_t TIME_LIMIT_US = 2000000;  // a second guard against a runaway program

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

// Real-mode addressing: the segment counts 16-byte units, so 1000h:0100h is read from linear
// address 10100h.
std::string memoryAt(uc_engine* uc, uint16_t segment, uint16_t offset, size_t length) {
    std::string bytes(length, '\0');
    uc_mem_read(uc, uint64_t{segment} * 16 + offset, bytes.data(), length);
    return bytes;
}

// A call the adapter's BIOS would not know leaves the registers untouched, which is how the
// program detects its absence. With VGA_MONO, AX=1A00h comes back as AX=001Ah, BX=0007h; with
// NONE, AX is still 1A00h.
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
        // Copied at the moment of the call, since the program may reuse that memory afterwards; a
        // later load replaces the earlier one.
        emulation.run.fontAtEsBp = memoryAt(uc, r.es, r.bp, platform::FONT_BYTES);
    } else {
        emulation.run.faults.push_back("unexpected video call AX=" + std::to_string(r.ax));
    }
}

void onInterrupt(uc_engine* uc, uint32_t number, void* user) {
    Emulation& emulation = *static_cast<Emulation*>(user);
    const Registers r = registersOf(uc);
    if (number == 0x10) {
        // The snapshot was taken before answering, so the log holds what the program passed in,
        // not the reply.
        emulation.run.videoCalls.push_back(r);
        answerVideo(uc, r, emulation);
        return;
    }
    if (number == 0x21 && (r.ax >> 8) == 0x09) {
        const std::string text = memoryAt(uc, r.ds, r.dx, 256);
        // The '$' ends the text and is not printed. Without one in the 256 bytes, all of them are
        // kept beside the fault.
        const size_t end = text.find('$');
        if (end == std::string::npos) emulation.run.faults.push_back("unterminated message");
        emulation.run.printed += text.substr(0, end);
        return;
    }
    if (number == 0x21 && (r.ax >> 8) == 0x4C) {
        // The status is AL alone: AX=4C01h gives 1.
        emulation.run.exitStatus = r.ax & 0xFF;
    } else if (number == 0x20) {
        emulation.run.exitStatus = 0;
    } else {
        emulation.run.faults.push_back("unexpected interrupt " + std::to_string(number) +
                                       " AX=" + std::to_string(r.ax));
    }
    // Reached by both exits and by unexpected interrupts; answered calls returned above, so the
    // program runs on after them.
    uc_emu_stop(uc);
}

}  // namespace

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
        writeRegister(uc.get(), reg, DOS_PROGRAM_SEGMENT);
    // The word at FFFEh is zero because freshly mapped memory is. A final RET pops it, jumps to
    // offset 0 and meets the INT 20h there, ending with status 0.
    writeRegister(uc.get(), UC_X86_REG_SP, 0xFFFE);

    Emulation emulation{adapter, {}};
    uc_hook hook;
    // A begin address above the end address (1, 0) makes the hook apply everywhere.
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

}  // namespace testing_support
