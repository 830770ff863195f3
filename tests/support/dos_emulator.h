// A DOS program in the .COM format, run on an emulated 8086 with a small video BIOS behind it:
// what it asked of the video BIOS and of DOS. Used to check the font programs the editor writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

constexpr uint16_t DOS_PROGRAM_SEGMENT = 0x1000;  // where the program is loaded
constexpr uint16_t COM_START = 0x100;             // its first byte's offset in that segment

// What the emulated machine's video BIOS answers.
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

// Loads the program file at offset 100h of a segment as DOS does for a .COM file and runs it
// until it ends (or a step or time limit stops a runaway).
DosRun runUnderDos(const std::string& comFile, Adapter adapter);

}  // namespace testing_support
