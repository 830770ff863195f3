// What the stat editor calls an element's parameters: the title, up to three parameter
// labels whose first character says how the value is shown and changed, the names of the
// element under a stat and of the directions of travel.
#pragma once

#include <cstdint>
#include <string_view>

namespace tools {

// The first character of a parameter label.
enum class LabelKind : char {
    LEVEL = '1',      // shown as value + 1; Enter counts 0..8 round
    CHARACTER = '2',  // shown as the character; Enter picks one
    BOARD = '3',      // shown as the board's title; Enter picks a board
    CHOICE = '4',     // shown as one of two option words; Enter toggles
    COUNT = '5',      // shown as stored; Enter counts 0..9 round
};

struct StatLabels {
    // The first character is '0' when the element has a direction row, a blank when not.
    std::string_view name;
    // P1, P2 and P3: the kind digit, then the label; empty when the element has none.
    std::string_view parameters[3] = {};
    // The option words of a CHOICE label, for 0 and for any other value.
    std::string_view options[2] = {};
};

// The labels of an element id; elements without labels of their own get the "Unknown" ones.
const StatLabels& statLabels(uint8_t element);
// True for elements without labels of their own.
bool hasUnknownLabels(uint8_t element);

inline std::string_view statTitle(const StatLabels& labels) {
    return labels.name.substr(1);
}
inline bool hasDirectionRow(const StatLabels& labels) {
    return labels.name.front() == '0';
}
inline LabelKind labelKind(std::string_view label) {
    return static_cast<LabelKind>(label.front());
}
inline std::string_view labelText(std::string_view label) {
    return label.substr(1);
}

// The name of the element under a stat as the editor shows it; empty for most elements.
std::string_view underElementName(uint8_t element);
// The element under a stat after Enter: Empty, Water, Fake wall and round; others stay.
uint8_t nextUnderElement(uint8_t element);

struct Step {
    int16_t x;
    int16_t y;
    bool operator==(const Step&) const = default;
};

// "Idle", "North", ..., "Alternate" for any step that is not one of the nine.
std::string_view directionName(Step step);
// The next step in the cycle Idle, North, South, West, East, North-West, South-East,
// North-East, South-West; a step outside the cycle becomes Idle.
Step nextDirection(Step step);

}  // namespace tools
