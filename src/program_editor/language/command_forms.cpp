/*
 * Decides whether a command line has one of the accepted forms by bringing both sides to the same
 * notation and comparing bytes. The written forms get one mark byte for each class name, once, at
 * program start. A command goes through normaliseCommand, which marks the listed words first and
 * lets markOtherWords sort what remains into numbers and words. matchCommand then tries the forms
 * in table order, and the first that fits wins, so a form with "then" has to stand before the same
 * form without it.
 */
#include "program_editor/language/command_forms.h"

#include <algorithm>

#include "world/format/object_words.h"

namespace program_editor {

namespace {

// The accepted forms as they are written down, a class in braces standing for its mark.
constexpr std::array<std::string_view, 53> WRITTEN_FORMS = {
    "#become {colour} {element}",
    "#become {element}",
    "#bind {word}",
    "#change {colour} {element} {colour} {element}",
    "#change {element} {colour} {element}",
    "#change {colour} {element} {element}",
    "#change {element} {element}",
    "#char {number}",
    "#clear {word}",
    "#cycle {number}",
    "#die",
    "#end",
    "#endgame",
    "#give {item} {number}",
    "#go {direction}",
    "#idle",
    "#if {word} then {rest}",
    "#if {word} {rest}",
    "#if any {colour} {element} then {rest}",
    "#if any {colour} {element} {rest}",
    "#if any {element} then {rest}",
    "#if any {element} {rest}",
    "#if not {word} then {rest}",
    "#if not {word} {rest}",
    "#if not any {colour} {element} then {rest}",
    "#if not any {colour} {element} {rest}",
    "#if not any {element} then {rest}",
    "#if not any {element} {rest}",
    "#lock",
    "#play {word}",
    "#put {direction} {colour} {element}",
    "#put {direction} {element}",
    "#restart",
    "#restore {word}",
    "#send {word}",
    "#set {word}",
    "#shoot {direction}",
    "#take {item} {number} {rest}",
    "#take {item} {number}",
    "#throwstar {direction}",
    "#try {direction} {rest}",
    "#try {direction}",
    "#unlock",
    "#walk {direction}",
    "#zap {word}",
    "#zap {number}",
    "#restore {number}",
    "#send {number}",
    "#play {number}",
    "#if blocked {direction} then {rest}",
    "#if blocked {direction} {rest}",
    "#if not blocked {direction} then {rest}",
    "#if not blocked {direction} {rest}",
};

struct ClassName {
    std::string_view name;
    char mark;
};
constexpr ClassName CLASS_NAMES[] = {
    {"{colour}", COLOUR_MARK}, {"{element}", ELEMENT_MARK}, {"{word}", WORD_MARK},
    {"{number}", NUMBER_MARK}, {"{item}", ITEM_MARK},       {"{direction}", DIRECTION_MARK},
    {"{rest}", REST_MARK},
};

// "#put {direction} {element}" shrinks to 8 bytes: "#put ", a mark, a blank and a mark. Searching
// again from the start ends because no mark contains a class name.
std::string withMarks(std::string_view written) {
    std::string form(written);
    for (const ClassName& c : CLASS_NAMES) {
        for (size_t at = form.find(c.name); at != std::string::npos; at = form.find(c.name))
            form.replace(at, c.name.size(), 1, c.mark);
    }
    return form;
}

std::array<std::string, 53> markedForms() {
    std::array<std::string, 53> forms;
    std::transform(WRITTEN_FORMS.begin(), WRITTEN_FORMS.end(), forms.begin(), withMarks);
    return forms;
}

template <size_t N>
bool contains(const std::array<std::string_view, N>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The first " word " in w becomes " mark "; later ones stay.
template <size_t N>
void markFirstOccurrences(std::string& w, const std::array<std::string_view, N>& words, char mark) {
    for (const std::string_view word : words) {
        // The search starts at 1 so that w[at - 1] exists. A word counts only with a blank on both
        // sides: "n" is not found inside "north". In "#go n n" the first "n" gets the direction
        // mark, and the second is left for markOtherWords, which makes it a word mark.
        for (size_t at = w.find(word, 1); at != std::string::npos; at = w.find(word, at + 1)) {
            const size_t after = at + word.size();
            if (w[at - 1] == ' ' && after < w.size() && w[after] == ' ') {
                w.replace(at, word.size(), 1, mark);
                break;
            }
        }
    }
}

// The token must not be empty, as its first byte is read; markOtherWords tests for that
// beforehand. The range test relies on the marks from colour to direction having consecutive
// values.
bool isMark(std::string_view token) {
    if (token.size() == 1 && token[0] == REST_MARK) return true;
    const auto first = static_cast<unsigned char>(token[0]);
    return first >= static_cast<unsigned char>(COLOUR_MARK) &&
           first <= static_cast<unsigned char>(DIRECTION_MARK);
}

char markOfOtherWord(std::string_view token) {
    return isNumber(token) ? NUMBER_MARK : WORD_MARK;
}

// Every argument token that is not a keyword, an empty token or already a mark becomes the
// number or the word mark.
void markOtherWords(std::string& w) {
    // The caller makes sure that there is a blank. The result grows in a string of its own because
    // the tokens are views into w. Empty tokens keep their blanks, so "#go  n" with two blanks
    // does not fit "#go {direction}".
    const size_t firstBlank = w.find(' ');
    std::string marked = w.substr(0, firstBlank);
    size_t start = firstBlank + 1;
    for (;;) {
        const size_t end = std::min(w.find(' ', start), w.size());
        const std::string_view token = std::string_view(w).substr(start, end - start);
        marked += ' ';
        if (token.empty() || contains(COMMAND_KEYWORDS, token) || isMark(token))
            marked += token;
        else
            marked += markOfOtherWord(token);
        if (end == w.size()) break;
        start = end + 1;
    }
    w = std::move(marked);
}

}  // namespace

const std::array<std::string_view, 6> ITEM_WORDS = {"ammo",  "gems",    "health",
                                                    "score", "torches", "time"};
const std::array<std::string_view, 14> DIRECTION_WORDS = {"n",     "s",     "w",     "e",    "i",
                                                          "north", "south", "west",  "east", "idle",
                                                          "seek",  "flow",  "rndns", "rndne"};
const std::array<std::string_view, 4> MOVEMENT_MODIFIERS = {"opp", "cw", "ccw", "rndp"};
const std::array<std::string_view, 4> COMMAND_KEYWORDS = {"then", "not", "any", "blocked"};
const std::array<std::string_view, 5> GAME_LABELS = {"TOUCH", "SHOT", "BOMBED", "THUD", "ENERGIZE"};
// Filled while the program starts, from tables that are compile-time constants. Static
// initialisers in other source files must not read it, since the order between files is not fixed.
const std::array<std::string, 53> CommandPatterns = markedForms();

bool isDirectionWord(std::string_view lowerCaseWord) {
    return contains(DIRECTION_WORDS, lowerCaseWord);
}

bool isMovementModifier(std::string_view lowerCaseWord) {
    return contains(MOVEMENT_MODIFIERS, lowerCaseWord);
}

bool isNumber(std::string_view token) {
    const std::string_view digits = token.substr(token.starts_with('-') ? 1 : 0);
    // Without this test an empty token or a lone "-" would pass, because all_of is true for no
    // characters.
    if (digits.empty()) return false;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    if (digits.size() > 1 && digits[0] == '0') return false;  // 05
    return !(digits == "0" && digits.size() < token.size());  // -0
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// "#give ammo 5" gets a blank at its end so that its last word is also enclosed by blanks. The
// item pass marks "ammo", markOtherWords marks "5" as a number, and the result equals "#give
// {item} {number}" in marks. The listed classes must come before markOtherWords, which would turn
// their words into plain word marks.
std::string normaliseCommand(std::string_view command) {
    std::string w = lowerCase(command) + " ";
    markFirstOccurrences(w, world::COLOUR_WORDS, COLOUR_MARK);
    markFirstOccurrences(w, ITEM_WORDS, ITEM_MARK);
    markFirstOccurrences(w, DIRECTION_WORDS, DIRECTION_MARK);
    markFirstOccurrences(w, world::ELEMENT_WORDS, ELEMENT_MARK);
    // A blank before the final one: the command has arguments.
    if (w.find(' ') + 1 < w.size()) markOtherWords(w);
    // Takes off the added blank along with the command's own trailing ones. If there is nothing
    // but blanks, npos + 1 is 0 and the whole string goes.
    w.erase(w.find_last_not_of(' ') + 1);
    return w;
}

std::optional<std::string> matchCommand(const std::string& normalised) {
    for (const std::string& form : CommandPatterns) {
        if (!endsWithRest(form)) {
            if (normalised == form) return form;
            continue;
        }
        // The fixed part, then anything: the command reads as the form itself.
        const size_t fixed = form.size() - 2;
        // The rest may be empty: "#try n" already fits "#try {direction} {rest}", which stands
        // before the shorter form, and comes back with the rest mark.
        if (normalised.size() >= fixed && normalised.compare(0, fixed, form, 0, fixed) == 0)
            return form;
    }
    return std::nullopt;
}

bool endsWithRest(std::string_view form) {
    // The size test keeps substr from throwing on a shorter form. The braces build a string of two
    // characters; parentheses would mean 32 copies of the mark.
    return form.size() >= 2 && form.substr(form.size() - 2) == std::string{' ', REST_MARK};
}

}  // namespace program_editor
