/*
 * Holds the word tables of the object language and the small tools that read a program line.
 * LineCursor moves forward through one line, giving words in upper case, the form in which most
 * tables are searched. For a word that is no command, nearestCommand looks for a likely
 * misspelling by edit distance.
 */
#include "world_check/language_words.h"

#include <algorithm>
#include <array>
#include <vector>

#include "world/format/object_words.h"

namespace world_check {

namespace {

constexpr std::array<std::string_view, 15> PLAIN_DIRECTIONS = {
    "N",    "S",    "E",    "W",    "I",     "NORTH", "SOUTH", "EAST",
    "WEST", "IDLE", "SEEK", "FLOW", "RNDNS", "RNDNE", "RND"};
constexpr std::array<std::string_view, 4> TURNS = {"CW", "CCW", "OPP", "RNDP"};
constexpr std::array<std::string_view, 6> ITEMS = {"AMMO",   "TORCHES", "GEMS",
                                                   "HEALTH", "SCORE",   "TIME"};
constexpr std::array<std::string_view, 27> COMMANDS = {
    "BECOME", "BIND", "CHANGE", "CHAR", "CLEAR",     "CYCLE", "DIE",    "END",     "ENDGAME",
    "GIVE",   "GO",   "IDLE",   "IF",   "LOCK",      "PLAY",  "PUT",    "RESTART", "RESTORE",
    "SEND",   "SET",  "SHOOT",  "TAKE", "THROWSTAR", "TRY",   "UNLOCK", "WALK",    "ZAP"};
constexpr std::array<std::string_view, 5> GAME_LABELS = {"TOUCH", "SHOT", "BOMBED", "THUD",
                                                         "ENERGIZE"};

template <size_t N>
bool among(const std::array<std::string_view, N>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Letters put in, left out, changed or swapped with their neighbour, each counting one.
size_t editDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the cost of turning the first i letters of a into the first j of b. "SEDN" to
    // "SEND" costs 1 through the swap below, where two changes would cost 2.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min(
                {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

// The colon counts as part of a word, so "BOB:OPEN" is read as one.
bool isWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':' ||
           c == '_';
}

// Changes only a to z, leaving the other bytes of the text as they are.
std::string upperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

void LineCursor::skipBlanks() {
    while (!atEnd() && line_[position_] == ' ') ++position_;
}

// Gives an empty string when the next character belongs to no word, and does not move past that
// character.
std::string LineCursor::word() {
    skipBlanks();
    const size_t start = position_;
    while (!atEnd() && isWordCharacter(line_[position_])) ++position_;
    return upperCase(line_.substr(start, position_ - start));
}

std::optional<int> LineCursor::number() {
    skipBlanks();
    long value = 0;
    size_t digits = 0;
    while (!atEnd() && line_[position_] >= '0' && line_[position_] <= '9') {
        // The cap keeps a long run of digits from overflowing, yet stays above 32767, so the
        // number is still refused after the last digit.
        value = std::min(value * 10 + (line_[position_] - '0'), 100000L);
        ++position_;
        ++digits;
    }
    // 32767 is accepted and 32768 is not. Refused digits have been passed all the same; a minus
    // sign is not read.
    if (digits == 0 || value > 32767) return std::nullopt;
    return static_cast<int>(value);
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool isPlainDirection(std::string_view word) {
    return among(PLAIN_DIRECTIONS, word);
}
bool isTurn(std::string_view word) {
    return among(TURNS, word);
}
// Accepts either case, unlike the tests of directions, turns, items, commands and game labels,
// which need upper case.
bool isColour(std::string_view word) {
    return among(world::COLOUR_WORDS, lowerCase(word));
}
bool isElement(std::string_view word) {
    return among(world::ELEMENT_WORDS, lowerCase(word));
}
bool isItem(std::string_view word) {
    return among(ITEMS, word);
}
bool isCommand(std::string_view word) {
    return among(COMMANDS, word);
}
bool isGameLabel(std::string_view word) {
    return among(GAME_LABELS, word);
}

std::string_view nearestCommand(std::string_view word) {
    std::string_view best;
    // Starting at 3 admits at most two slips, and a tie keeps the earlier command.
    size_t bestDistance = 3;
    for (const std::string_view command : COMMANDS) {
        const size_t distance = editDistance(word, command);
        // The distance must also be below the command's length, or any two letters would match
        // "GO" by changing both.
        if (distance < bestDistance && distance < command.size()) {
            best = command;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace world_check
