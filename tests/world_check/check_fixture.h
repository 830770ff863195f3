// Worlds for the world check's tests, built byte by byte with the tests' world builder, and
// their findings as the tests state them: everything but the wording.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/world_builder.h"
#include "world/format/elements.h"
#include "world_check/finding.h"
#include "world_check/world_check.h"

namespace check_test {

using world::OBJECT;
using world::PASSAGE;
using world::PLAYER;
using world::SCROLL;

// A stat on a tile of its own: an object (or another element) with its program, lines
// separated by "\n" here and by byte 13 in the record.
struct Thing {
    uint8_t x = 0;
    uint8_t y = 0;
    std::string program;
    uint8_t element = OBJECT;
    uint8_t colour = 0x0F;
    std::optional<int16_t> programLength = std::nullopt;  // a negative one binds
    uint8_t p3 = 0;                                       // a passage's destination
};

// A board with the player at (30, 13) as stat 0 and the things as stats 1, 2, ….
testing_support::BoardSpec boardWith(const std::string& title, const std::vector<Thing>& things);

// A world of the boards, starting on board 1 (board 0 is the title screen).
std::string worldOf(const std::vector<testing_support::BoardSpec>& boards,
                    testing_support::WorldSpec spec = {});
// A title screen and one board of the things.
std::string worldOf(const std::vector<Thing>& things);

// The world file's findings, as the check tool sees it.
std::vector<world_check::Finding> checkBytes(const std::string& bytes);

struct Found {
    world_check::Severity severity;
    std::string kind;
    int board = 1;
    int stat = -1;
    int line = 0;
    bool operator==(const Found&) const = default;
};
void PrintTo(const Found& found, std::ostream* out);
std::vector<Found> found(const std::vector<world_check::Finding>& findings);

constexpr world_check::Severity E = world_check::Severity::ERROR;
constexpr world_check::Severity W = world_check::Severity::WARNING;

}  // namespace check_test
