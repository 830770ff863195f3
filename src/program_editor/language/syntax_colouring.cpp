#include "program_editor/language/syntax_colouring.h"

#include <string>

#include "platform/attributes.h"
#include "platform/dos_files.h"
#include "program_editor/language/command_forms.h"

namespace program_editor {

namespace {

using namespace platform;

constexpr std::string_view MOVEMENT_DELIMITERS = ":?/$#!'";
// A rest that begins with one of these is coloured as what it begins, not as a command.
constexpr std::string_view REST_DISPATCH_MARKS = "/:$!?#";

bool isOneOf(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

// A printer over a line's own cells, in the manner of the screen's printer.
struct LinePrinter {
    ColouredLine line;
    int startColumn;
    int background = BLUE;

    void setColour(int foreground) { line.colour = onColour(foreground, background); }
    void print(std::string_view text) {
        for (const char c : text) {
            if (line.cursor >= line.cells.size()) line.cells.resize(line.cursor + 1);
            line.cells[line.cursor++] = {static_cast<uint8_t>(c), line.colour};
        }
    }
    int column() const { return startColumn + static_cast<int>(line.cursor); }
};

// Each piece is a blank and the word after it (up to the next blank); `text` begins with a blank.
std::vector<std::string_view> blankLedWords(std::string_view text) {
    std::vector<std::string_view> words;
    for (size_t start = 0; start < text.size();) {
        const size_t next = std::min(text.find(' ', start + 1), text.size());
        words.push_back(text.substr(start, next - start));
        start = next;
    }
    return words;
}

// The colour a matched command's token gives its word; nothing for the keywords and the rest,
// whose words keep the colour of the word before them.
std::optional<int> colourOfToken(std::string_view token) {
    if (token.size() != 1) return std::nullopt;
    switch (token[0]) {
        case COLOUR_MARK: return LIGHT_BLUE;
        case ELEMENT_MARK: return LIGHT_MAGENTA;
        case WORD_MARK: return CYAN;
        case NUMBER_MARK: return WHITE;
        case ITEM_MARK: return LIGHT_GREY;
        case DIRECTION_MARK: return LIGHT_CYAN;
        default: return std::nullopt;
    }
}

// Colours the command `remainder` (its "#" already printed just before the printer) and, after
// a form with a rest, the rest as a command of its own. Returns the rest when it begins with a
// mark of another kind of line, for the dispatch to colour.
std::optional<std::string> colourCommand(LinePrinter& p, std::string remainder) {
    for (bool isRest = false;; isRest = true) {
        const size_t hashAt = p.line.cursor - 1;  // the column of the remainder's "#"
        const std::optional<std::string> matched = matchCommand(normaliseCommand(remainder));
        remainder += ' ';
        if (!matched) {
            // An empty rest ("#if x then") is no command to reject.
            const bool blank = remainder.find_first_not_of(' ', 1) == std::string::npos;
            if (!isRest || !blank) p.line.rejected = true;
            p.setColour(CYAN);
            p.print(remainder.substr(1));
            return std::nullopt;
        }
        const size_t commandEnd = remainder.find(' ');
        p.setColour(LIGHT_CYAN);
        p.print(remainder.substr(1, commandEnd - 1));

        // Each token of the matched form colours the word of the line in its place; two more
        // blanks give a word missing from the line an empty one.
        const std::string form = *matched + ' ';
        const std::string lineWords = remainder.substr(commandEnd) + "  ";
        const std::vector<std::string_view> tokens =
            blankLedWords(std::string_view(form).substr(form.find(' ')));
        const std::vector<std::string_view> words = blankLedWords(lineWords);
        size_t restAt = remainder.size();
        size_t wordAt = commandEnd;  // where the word being printed starts, its blank included
        for (size_t i = 0; i < tokens.size(); ++i) {
            const std::string_view token = tokens[i].substr(1);
            const std::string_view word = i < words.size() ? words[i] : std::string_view();
            if (const std::optional<int> colour = colourOfToken(token)) p.setColour(*colour);
            if (token.size() == 1 && token[0] == REST_MARK) restAt = wordAt + 1;
            p.print(word);
            wordAt += word.size();
        }
        if (!endsWithRest(*matched)) return std::nullopt;

        // The rest is printed again over itself, from its first character.
        const std::string rest = restAt < remainder.size() ? remainder.substr(restAt) : "";
        p.line.cursor = hashAt + restAt;
        if (!rest.empty() && isOneOf(rest[0], REST_DISPATCH_MARKS)) return rest;
        remainder = "#" + rest;
    }
}

void colourMessageOption(LinePrinter& p, std::string_view remainder) {
    const size_t semicolon = remainder.find(';');
    if (semicolon == std::string_view::npos) {
        p.setColour(CYAN);
        p.print(remainder);
        return;
    }
    p.setColour(YELLOW);
    p.print("!");
    p.setColour(LIGHT_CYAN);
    p.print(remainder.substr(1, semicolon - 1));
    p.setColour(YELLOW);
    p.print(";");
    p.setColour(LIGHT_GREY);
    p.print(remainder.substr(semicolon + 1));
}

bool isGameLabel(std::string_view remainder) {
    const std::string upper = platform::upperCase(std::string(remainder));
    for (const std::string_view label : GAME_LABELS)
        if (upper == ":" + std::string(label)) return true;
    return false;
}

// A label shows as a black bar across the text area.
void colourLabel(LinePrinter& p, std::string_view remainder) {
    p.background = BLACK;
    p.setColour(YELLOW);
    p.print(":");
    p.setColour(isGameLabel(remainder) ? LIGHT_CYAN : CYAN);
    p.print(remainder.substr(1));
    while (p.column() <= LABEL_BAR_END) p.print(" ");
}

void colourMarkAndRest(LinePrinter& p, std::string_view remainder, int restColour) {
    p.setColour(YELLOW);
    p.print(remainder.substr(0, 1));
    p.setColour(restColour);
    p.print(remainder.substr(1));
}

void colourRemainder(LinePrinter& p, std::string remainder, int lineIndex) {
    for (;;) {
        p.background = BLUE;
        switch (remainder.empty() ? '\0' : remainder[0]) {
            case '!': colourMessageOption(p, remainder); return;
            case '\'':
                p.setColour(LIGHT_GREEN);
                p.print(remainder);
                return;
            case '$': colourMarkAndRest(p, remainder, LIGHT_GREY); return;
            case '/':
            case '?': {
                p.setColour(YELLOW);
                p.print(remainder.substr(0, 1));
                if (remainder.size() == 1) return;
                const std::optional<size_t> length = parseMovement(remainder);
                if (!length) {
                    p.line.rejected = true;
                    p.setColour(CYAN);
                    p.print(remainder.substr(1));
                    return;
                }
                p.setColour(LIGHT_CYAN);
                p.print(remainder.substr(1, *length - 1));
                remainder.erase(0, *length);
                continue;
            }
            case '#': {
                p.setColour(YELLOW);
                p.print("#");
                std::optional<std::string> rest = colourCommand(p, remainder);
                if (!rest) return;
                remainder = std::move(*rest);
                continue;
            }
            case ':': colourLabel(p, remainder); return;
            case '@':
                if (lineIndex == 0) {
                    colourMarkAndRest(p, remainder, LIGHT_MAGENTA);
                    return;
                }
                break;
            default: break;
        }
        p.setColour(CYAN);
        p.print(remainder);
        return;
    }
}

}  // namespace

std::optional<size_t> parseMovement(std::string_view text) {
    size_t p = 1;  // the character after the mark
    for (;;) {
        size_t r = std::min(text.find(' ', p), text.size());
        const size_t delimiter = text.find_first_of(MOVEMENT_DELIMITERS, p);
        if (delimiter < r) r = delimiter;
        if (p >= text.size()) return std::nullopt;
        const std::string word = lowerCase(text.substr(p, r - p));
        if (isDirectionWord(word)) return r;
        if (!isMovementModifier(word)) return std::nullopt;
        if (r < text.size() && isOneOf(text[r], MOVEMENT_DELIMITERS)) return std::nullopt;
        p = r + 1;
    }
}

ColouredLine colourLine(std::string_view text, int lineIndex, int startColumn) {
    LinePrinter printer{{}, startColumn};
    colourRemainder(printer, std::string(text), lineIndex);
    return printer.line;
}

}  // namespace program_editor
