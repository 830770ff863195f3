// Every text the editor writes, its messages among them, taken from the sources where it is
// written and drawn in the message box and in the question box: each shows whole, broken only
// between words.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/message_box.h"
#include "dialogs/question_box.h"
#include "support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;

// The folders of the editor's screens and its machine; the command-line tools and the world
// check write to a terminal or a list, not a box.
constexpr const char* SCREEN_FOLDERS[] = {"dialogs",        "font",  "music", "platform",
                                          "program_editor", "shell", "tools", "world"};
// What stands in for a value joined into a text (a file name, a number, a reason).
constexpr const char* PLACEHOLDER = "TOWNNAME.ZZT";

struct Token {
    enum Kind { TEXT, NAME, SYMBOL } kind;
    std::string text;  // a string literal's bytes, a name, or one symbol character
};

// The escape after a backslash at `at`: appends its byte and returns the index after it.
size_t readEscape(const std::string& source, size_t at, std::string& bytes) {
    const char c = source[at];
    if (c == 'x') {
        size_t end = at + 1;
        while (end < source.size() && std::isxdigit(static_cast<unsigned char>(source[end]))) ++end;
        bytes += static_cast<char>(std::stoi(source.substr(at + 1, end - at - 1), nullptr, 16));
        return end;
    }
    if (c >= '0' && c <= '7') {
        size_t end = at;
        while (end < source.size() && end < at + 3 && source[end] >= '0' && source[end] <= '7')
            ++end;
        bytes += static_cast<char>(std::stoi(source.substr(at, end - at), nullptr, 8));
        return end;
    }
    const std::string plain = "nrt";
    const std::string meant = "\n\r\t";
    const size_t known = plain.find(c);
    bytes += known == std::string::npos ? c : meant[known];
    return at + 1;
}

// C++ source as string literals, names and symbols; comments and character literals go.
std::vector<Token> tokenize(const std::string& source) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i) + 2;
        } else if (c == '"' || c == '\'') {
            std::string bytes;
            ++i;
            while (i < source.size() && source[i] != c)
                i = source[i] == '\\' ? readEscape(source, i + 1, bytes)
                                      : (bytes += source[i], i + 1);
            ++i;
            if (c == '"') {
                // Literals side by side are one text.
                if (!tokens.empty() && tokens.back().kind == Token::TEXT)
                    tokens.back().text += bytes;
                else
                    tokens.push_back({Token::TEXT, bytes});
            }
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            size_t end = i;
            while (end < source.size() &&
                   (std::isalnum(static_cast<unsigned char>(source[end])) || source[end] == '_'))
                ++end;
            tokens.push_back({Token::NAME, source.substr(i, end - i)});
            i = end;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c)))
                tokens.push_back({Token::SYMBOL, {c}});
            ++i;
        }
    }
    return tokens;
}

bool isSymbol(const std::vector<Token>& tokens, size_t at, char symbol) {
    return at < tokens.size() && tokens[at].kind == Token::SYMBOL && tokens[at].text[0] == symbol;
}

// The index after the bracketed group opening at `at`.
size_t afterGroup(const std::vector<Token>& tokens, size_t at) {
    const char open = tokens[at].text[0];
    const char close = open == '(' ? ')' : ']';
    int depth = 0;
    for (size_t i = at; i < tokens.size(); ++i) {
        if (isSymbol(tokens, i, open)) ++depth;
        if (isSymbol(tokens, i, close) && --depth == 0) return i + 1;
    }
    return tokens.size();
}

// One operand of a "+" chain at `at`: a literal's text, or a value (a name with its members,
// calls and subscripts, or a bracketed expression) shown as the placeholder. Returns the index
// after it; `at` itself when no operand starts there.
size_t readOperand(const std::vector<Token>& tokens, size_t at, std::string& text, bool& literal) {
    if (at >= tokens.size()) return at;
    if (tokens[at].kind == Token::TEXT) {
        text = tokens[at].text;
        literal = true;
        return at + 1;
    }
    size_t i = at;
    if (isSymbol(tokens, i, '(')) {
        i = afterGroup(tokens, i);
    } else if (tokens[i].kind == Token::NAME) {
        // std::string("...") is the literal itself.
        if (tokens[i].text == "std" && i + 5 < tokens.size() && tokens[i + 3].text == "string" &&
            isSymbol(tokens, i + 4, '(') && tokens[i + 5].kind == Token::TEXT &&
            isSymbol(tokens, i + 6, ')')) {
            text = tokens[i + 5].text;
            literal = true;
            return i + 7;
        }
        ++i;
        for (;;) {
            if (isSymbol(tokens, i, '(') || isSymbol(tokens, i, '[')) {
                i = afterGroup(tokens, i);
            } else if ((isSymbol(tokens, i, '.') ||
                        (isSymbol(tokens, i, ':') && isSymbol(tokens, i + 1, ':'))) &&
                       i + 2 < tokens.size()) {
                i += isSymbol(tokens, i, '.') ? 1 : 2;
                if (tokens[i].kind != Token::NAME) return at;
                ++i;
            } else {
                break;
            }
        }
    } else {
        return at;
    }
    text = PLACEHOLDER;
    literal = false;
    return i;
}

// Every text a chain of "+" with a literal in it makes, the values in it as placeholders.
std::vector<std::string> textsOf(const std::vector<Token>& tokens) {
    std::vector<std::string> texts;
    size_t i = 0;
    while (i < tokens.size()) {
        std::string text;
        bool literal = false;
        const size_t next = readOperand(tokens, i, text, literal);
        if (next == i) {
            ++i;
            continue;
        }
        bool anyLiteral = literal;
        size_t end = next;
        int operands = 1;
        while (isSymbol(tokens, end, '+') && !isSymbol(tokens, end + 1, '+') &&
               !isSymbol(tokens, end + 1, '=')) {
            std::string more;
            bool moreLiteral = false;
            const size_t after = readOperand(tokens, end + 1, more, moreLiteral);
            if (after == end + 1) break;
            text += more;
            anyLiteral = anyLiteral || moreLiteral;
            end = after;
            ++operands;
        }
        if (anyLiteral) texts.push_back(text);
        // A value alone is looked into, for the texts of its calls.
        i = operands == 1 && !literal ? i + 1 : end;
    }
    return texts;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A text the user reads: words of plain characters. Messages broken by hand into lines of
// their own are taken line by line.
bool isReadText(const std::string& text) {
    if (text.find(' ') == std::string::npos) return false;
    for (const char c : text)
        if (c < 32 || c > 126) return false;
    return std::isalnum(static_cast<unsigned char>(text.front()));
}

std::vector<std::string> editorMessageTexts() {
    std::vector<std::string> texts;
    for (const char* folder : SCREEN_FOLDERS) {
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(QUILLAN_SOURCE_DIR) / "src" / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream source;
            source << in.rdbuf();
            for (const std::string& text : textsOf(tokenize(source.str()))) {
                const std::string sentence = trimmed(text);
                if (isReadText(sentence)) texts.push_back(sentence);
            }
        }
    }
    return texts;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The words inside the raised box whose top edge is on `topRow`, row by row.
std::vector<std::string> wordsInBox(const platform::Machine& m, int topRow) {
    const platform::Page& page = m.page(platform::VISIBLE_PAGE);
    const auto at = [&](int row, int col) { return page[(row - 1) * 80 + col - 1].ch; };
    int left = 1;
    while (left < 80 && at(topRow, left) != 218) ++left;
    int right = left + 1;
    while (right < 80 && at(topRow, right) != 191) ++right;
    EXPECT_LE(right, 60) << "the box stays over the board area";
    std::string inside;
    for (int row = topRow + 1; row <= 25 && at(row, left) != 192; ++row) {
        for (int col = left + 1; col < right; ++col) inside += static_cast<char>(at(row, col));
        inside += ' ';
    }
    return wordsOf(inside);
}

void expectShownWhole(const std::string& text, int topRow,
                      const std::function<void(platform::Machine&)>& show) {
    auto m = testing_support::machineWithKeys("");
    EXPECT_THROW(show(m), platform::ProgramEnd);  // the box waits for a key that never comes
    EXPECT_THAT(wordsInBox(m, topRow), testing::ElementsAreArray(wordsOf(text))) << text;
}

TEST(MessageTexts, AreFoundInTheSources) {
    const std::vector<std::string> texts = editorMessageTexts();
    EXPECT_THAT(texts,
                testing::Contains("A world keeps at most 12 characters of a font file's name."));
    EXPECT_THAT(texts, testing::Contains("Could not take the font from TOWNNAME.ZZT:"));
    EXPECT_THAT(texts, testing::Contains("Are you sure? (Y/N)"));
}

TEST(MessageTexts, EachShowsWholeInTheMessageBoxAndInTheQuestionBox) {
    for (const std::string& text : editorMessageTexts()) {
        expectShownWhole(text, 10, [&](platform::Machine& m) { dialogs::showMessage(m, {text}); });
        expectShownWhole(text, 12, [&](platform::Machine& m) {
            (void)dialogs::askYesNo(m,
                                    std::vector<std::string>{text});  // only the box is looked at
        });
    }
}

}  // namespace
