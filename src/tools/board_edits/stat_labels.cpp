/*
 * Finds the stat editor's wording for an element and steps the two values that Enter cycles: the
 * element under a stat and the direction of travel. Lookups are linear searches of constant
 * tables, and an id or step that is not found gets a fallback instead of an error. The cycle
 * tables serve both naming and stepping, so reordering one changes what Enter does.
 */
#include "tools/board_edits/stat_labels.h"

#include <algorithm>
#include <iterator>

#include "world/format/elements.h"

namespace tools {

namespace {

using enum world::Element;

struct ElementLabels {
    uint8_t element;
    StatLabels labels;
};

// Index 0 is the word for a stored 0 and index 1 for any other value, so the order carries
// meaning.
constexpr std::string_view FIRED_BY[2] = {"Player", "Enemy"};
constexpr std::string_view FIRING_TYPE[2] = {"Bullets", "Stars"};

// Found by element id, so the order of rows is free. The leading character of each string is
// required, because the header's helpers strip it unread: "0Bear" gives the title "Bear" with a
// direction row, and "1Sensitivity" in first place makes P1 a LEVEL, so a stored 3 shows as 4.
constexpr ElementLabels LABELS[] = {
    {MONITOR, {" Monitor"}},
    {PLAYER, {" Player"}},
    {SCROLL, {" Scroll"}},
    {PASSAGE, {" Passage", {"", "", "3Destination"}}},
    {DUPLICATOR, {"0Duplicator", {"", "1Rate", ""}}},
    {BOMB, {" Bomb", {"5Fuse length (0 = Normal bomb)", "", ""}}},
    {STAR, {"0Star", {"4Fired By", "", ""}, {FIRED_BY[0], FIRED_BY[1]}}},
    {CLOCKWISE_CONVEYOR, {" Clockwise Conveyor"}},
    {COUNTER_CLOCKWISE_CONVEYOR, {" Counter-clockwise Conveyor"}},
    {BULLET, {"0Bullet", {"4Fired By", "", ""}, {FIRED_BY[0], FIRED_BY[1]}}},
    {BLINK_WALL, {"0Blink Wall", {"1Start Time", "1Firing Period", ""}}},
    {TRANSPORTER, {"0Transporter"}},
    {HORIZONTAL_BLINK_RAY, {" Horizontal Blink Wall Ray"}},
    {BEAR, {"0Bear", {"1Sensitivity", "", ""}}},
    {RUFFIAN, {"0Ruffian", {"1Intelligence", "1Resting time", ""}}},
    {OBJECT, {"0Object", {"2Character", "", ""}}},
    {SLIME, {" Slime", {"", "1Spread Speed", ""}}},
    {SHARK, {"0Shark", {"1Intelligence", "", ""}}},
    {SPINNING_GUN,
     {"0Spinning Gun",
      {"1Intelligence", "1Firing Rate", "4Firing Type"},
      {FIRING_TYPE[0], FIRING_TYPE[1]}}},
    {PUSHER, {"0Pusher"}},
    {LION, {" Lion", {"1Intelligence", "", ""}}},
    {TIGER,
     {" Tiger",
      {"1Intelligence", "1Firing Rate", "4Firing Type"},
      {FIRING_TYPE[0], FIRING_TYPE[1]}}},
    {VERTICAL_BLINK_RAY, {" Vertical Blink Wall Ray"}},
    {CENTIPEDE_HEAD, {" Centipede Head", {"1Intelligence", "1Deviance", ""}}},
    {CENTIPEDE_SEGMENT, {" Centipede Segment"}},
};

constexpr StatLabels UNKNOWN{"0Unknown", {"2P1", "2P2", "2P3"}};

// Null means the element has no row of its own; statLabels then falls back to UNKNOWN.
const ElementLabels* labelsOf(uint8_t element) {
    const auto found = std::find_if(std::begin(LABELS), std::end(LABELS),
                                    [&](const ElementLabels& e) { return e.element == element; });
    return found == std::end(LABELS) ? nullptr : found;
}

struct UnderName {
    uint8_t element;
    std::string_view name;
};

// In the order Enter steps through them.
constexpr UnderName UNDER_NAMES[] = {{EMPTY, "Empty"}, {WATER, "Water"}, {FAKE_WALL, "Fake Wall"}};
// Kept out of UNDER_NAMES so that a passage is named but Enter neither reaches it nor changes it.
constexpr UnderName PASSAGE_UNDER{PASSAGE, "Passage"};

struct Direction {
    Step step;
    std::string_view name;
};

// In the order Enter steps through them.
constexpr Direction DIRECTIONS[] = {
    {{0, 0}, "Idle"},       {{0, -1}, "North"},      {{0, 1}, "South"},
    {{-1, 0}, "West"},      {{1, 0}, "East"},        {{-1, -1}, "North-West"},
    {{1, 1}, "South-East"}, {{1, -1}, "North-East"}, {{-1, 1}, "South-West"},
};
constexpr int DIRECTION_COUNT = std::size(DIRECTIONS);

}  // namespace

const StatLabels& statLabels(uint8_t element) {
    const ElementLabels* found = labelsOf(element);
    return found ? found->labels : UNKNOWN;
}

bool hasUnknownLabels(uint8_t element) {
    return labelsOf(element) == nullptr;
}

std::string_view underElementName(uint8_t element) {
    if (element == PASSAGE_UNDER.element) return PASSAGE_UNDER.name;
    for (const UnderName& under : UNDER_NAMES)
        if (under.element == element) return under.name;
    return {};
}

// The modulo closes the cycle: Fake Wall is index 2, and (2 + 1) % 3 leads back to Empty.
uint8_t nextUnderElement(uint8_t element) {
    constexpr int COUNT = std::size(UNDER_NAMES);
    for (int i = 0; i < COUNT; ++i)
        if (UNDER_NAMES[i].element == element) return UNDER_NAMES[(i + 1) % COUNT].element;
    return element;
}

// Both parts must match exactly, so a step of (2, 0) is "Alternate", not "East".
std::string_view directionName(Step step) {
    for (const Direction& direction : DIRECTIONS)
        if (direction.step == step) return direction.name;
    return "Alternate";
}

// South-West, index 8, wraps to Idle through (8 + 1) % 9.
Step nextDirection(Step step) {
    for (int i = 0; i < DIRECTION_COUNT; ++i)
        if (DIRECTIONS[i].step == step) return DIRECTIONS[(i + 1) % DIRECTION_COUNT].step;
    return DIRECTIONS[0].step;
}

}  // namespace tools
