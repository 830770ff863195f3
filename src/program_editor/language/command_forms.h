// The object language's command forms that the colouring accepts: the word classes, each
// standing for its words by one mark byte inside a normalised command, and `CommandPatterns`,
// the accepted forms in the order they are tried.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace program_editor {

// Class marks (code page 437 "Ç ü é â ä à å").
constexpr char COLOUR_MARK = '\x80';
constexpr char ELEMENT_MARK = '\x81';
constexpr char WORD_MARK = '\x82';
constexpr char NUMBER_MARK = '\x83';
constexpr char ITEM_MARK = '\x84';
constexpr char DIRECTION_MARK = '\x85';
constexpr char REST_MARK = '\x86';

extern const std::array<std::string_view, 6> ITEM_WORDS;
extern const std::array<std::string_view, 14> DIRECTION_WORDS;
extern const std::array<std::string_view, 4> MOVEMENT_MODIFIERS;
// Words that stand for themselves inside a command.
extern const std::array<std::string_view, 4> COMMAND_KEYWORDS;
extern const std::array<std::string_view, 5> GAME_LABELS;  // upper case
extern const std::array<std::string, 53> CommandPatterns;

bool isDirectionWord(std::string_view lowerCaseWord);
bool isMovementModifier(std::string_view lowerCaseWord);

// The text is a number when it is the canonical decimal text of its integer value: 5, 0 and
// -12 are numbers; 05, +5, -0, 5a, 1.5 and abc are not.
bool isNumber(std::string_view token);

// ASCII letters only, as the game compares words.
std::string lowerCase(std::string_view text);

// A command line (it begins with "#") in lower case, with its words replaced by their class
// marks: the first occurrence of each class word in list order (colours, items, directions,
// elements), then every other argument by the number or the word mark. The keywords, empty
// tokens and marks stay; trailing blanks are removed.
std::string normaliseCommand(std::string_view command);

// The first of CommandPatterns that the normalised command takes, as the normalised command
// then reads: a form ending in the rest mark takes its fixed part followed by anything, and the
// rest becomes the mark. Nothing when no form takes it.
std::optional<std::string> matchCommand(const std::string& normalised);

// True for a form (or matched command) whose last word is the rest mark.
bool endsWithRest(std::string_view form);

}  // namespace program_editor
