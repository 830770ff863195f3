// The words of the object language as the game reads them: a word is a run of letters, digits,
// ":" and "_" after any blanks, compared without regard to case; and the word lists the
// commands take (directions, colours, elements, items, conditions, commands).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace world_check {

// Reads a line from a position on, as the game's interpreter does.
class LineCursor {
public:
    explicit LineCursor(std::string_view line, size_t position = 0)
        : line_(line), position_(position) {}

    // The next word in upper case, blanks before it skipped; empty when the next character
    // after the blanks is no word character.
    std::string word();
    // The next decimal number (digits only, blanks before them skipped); nothing when there
    // are no digits or the number passes 32767.
    std::optional<int> number();
    void skipBlanks();
    bool atEnd() const { return position_ >= line_.size(); }
    // The character at the position (after nothing is skipped); 0 at the end.
    char peek() const { return atEnd() ? '\0' : line_[position_]; }
    void advance() { ++position_; }
    std::string_view rest() const { return line_.substr(std::min(position_, line_.size())); }

private:
    std::string_view line_;
    size_t position_;
};

bool isWordCharacter(char c);
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);

// The word names a direction on its own (N, SEEK, RNDNE, …), or a turn that takes another
// direction after it (CW, CCW, OPP, RNDP).
bool isPlainDirection(std::string_view word);
bool isTurn(std::string_view word);
bool isColour(std::string_view word);
bool isElement(std::string_view word);
bool isItem(std::string_view word);
// The words of the commands, upper case.
bool isCommand(std::string_view word);
// The command most like the word (one or two letters off), for a "did you mean"; empty when
// none is that close.
std::string_view nearestCommand(std::string_view word);
// The labels the game itself sends (TOUCH, SHOT, BOMBED, THUD, ENERGIZE).
bool isGameLabel(std::string_view word);

}  // namespace world_check
