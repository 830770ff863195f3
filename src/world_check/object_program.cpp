/*
 * Splits a program's text into lines, gives each line a role and gathers its labels, messages,
 * flags, binds and problems in one ObjectProgram. A Reader writes into that result and walks a
 * line with one LineCursor that its helpers share, so the order of helper calls is the order of
 * the arguments. A "#word" that is no command may name a label further down, so it waits until the
 * last line is read and then becomes a message or an error. Because those errors come late,
 * readProgram sorts the problems by line at the end.
 */
#include "world_check/object_program.h"

#include <algorithm>

#include "world/format/model.h"
#include "world_check/language_words.h"

namespace world_check {

namespace {

// The label a ":" or "'" line names: the letters, digits and "_" right after its mark.
std::string labelName(std::string_view line) {
    // Index 0 is the mark, so the line must not be empty. A ":" is a word character, hence the
    // separate stop: ":open:now" names OPEN.
    size_t end = 1;
    while (end < line.size() && isWordCharacter(line[end]) && line[end] != ':') ++end;
    return upperCase(line.substr(1, end - 1));
}

// "#go" for GO.
std::string commandName(std::string_view upperWord) {
    return "#" + lowerCase(upperWord);
}

std::string quoted(std::string_view word) {
    return word.empty() ? std::string("nothing") : "\"" + lowerCase(word) + "\"";
}

// "' quillan: ignore missing-label, unreachable-label": the kinds after "ignore".
void readIgnoreComment(std::string_view line, std::set<std::string>& kinds) {
    // The text is lowered because checkWorld later compares these kinds exactly with lower-case
    // names.
    const std::string lower = lowerCase(line.substr(1));
    const size_t start = lower.find_first_not_of(' ');
    constexpr std::string_view MARK = "quillan:";
    if (start == std::string::npos || lower.compare(start, MARK.size(), MARK) != 0) return;
    size_t position = start + MARK.size();
    position = lower.find_first_not_of(' ', position);
    constexpr std::string_view IGNORE = "ignore";
    if (position == std::string::npos || lower.compare(position, IGNORE.size(), IGNORE) != 0)
        return;
    position += IGNORE.size();
    std::string kind;
    // One step past the end stands in for a comma, so the last kind is stored without one after
    // it. In "ignore a, b" the blanks before "a" and "b" meet an empty kind and store nothing.
    for (; position <= lower.size(); ++position) {
        const char c = position < lower.size() ? lower[position] : ',';
        if (c == ',' || c == ' ') {
            if (!kind.empty()) kinds.insert(kind);
            kind.clear();
        } else {
            kind += c;
        }
    }
}

// Serves one program: readLine for each index, then resolveShorthands once, since a second call
// would add its messages and problems again.
class Reader {
public:
    explicit Reader(ObjectProgram& program) : p_(program) {}

    void readLine(int index) {
        // A view into p_.lines, so that vector must not grow while lines are being read.
        const std::string_view line = p_.lines[static_cast<size_t>(index)];
        // The helpers stamp this number, counted from 1, on whatever they record.
        line_ = index + 1;
        LineRole& role = p_.roles[static_cast<size_t>(index)];
        role = LineRole::QUIET;
        if (line.empty()) return;
        switch (line[0]) {
            case '@':
                // The word ends at the first blank, so "@guard captain" gives GUARD. An "@" on a
                // later line stays QUIET and names nothing.
                if (index == 0) p_.name = LineCursor(line, 1).word();
                return;
            case ':':
                role = LineRole::LABEL;
                // The game looks for a label after a line end: the first line is none.
                if (index > 0 && !labelName(line).empty())
                    p_.labels.push_back({labelName(line), line_});
                return;
            case '\'':
                role = LineRole::ZAPPED;
                // Unlike a label, an entry without a name is kept too: "' note" has a blank after
                // its mark and is stored with an empty name.
                if (index > 0) p_.zapped.push_back({labelName(line), line_});
                // Read on the first line as well, though that line is not stored as a zapped
                // label.
                readIgnoreComment(line, p_.ignoredKinds);
                return;
            case '#': {
                role = LineRole::CODE;
                LineCursor cursor(line, 1);
                // The first word of the line comes back, so "#if alarm #end" returns IF and stays
                // CODE: the program may run on past it.
                if (command(cursor) == "END") role = LineRole::END;
                return;
            }
            case '/':
            case '?': {
                role = LineRole::CODE;
                LineCursor cursor(line);
                movement(cursor);
                return;
            }
            case '!':
                role = LineRole::CODE;
                choice(line);
                return;
            default: role = LineRole::CODE; return;
        }
    }

    // A shorthand "#word" sends to the object's own label; without one the game stops the
    // object with "Bad command". A word with a target always sends.
    void resolveShorthands() {
        // Needs the labels of the whole program. Messages added here land behind those of the
        // direct commands, so the messages are not in line order. An empty word reaches the error
        // below, because labels without a name are not stored.
        for (const auto& [word, line] : shorthands_) {
            if (word.find(':') != std::string::npos || p_.hasLabel(word)) {
                p_.messages.push_back(messageOf(word, MessageForm::SEND, line));
                continue;
            }
            std::string message = word.empty() ? std::string("no command follows the \"#\"")
                                               : "\"" + lowerCase(word) +
                                                     "\" is no command and no label of this object";
            message += ": the game stops the object here with \"Bad command\"";
            const std::string_view near = nearestCommand(word);
            if (!near.empty()) message += "; did you mean " + commandName(near) + "?";
            p_.problems.push_back({Severity::ERROR, "unknown-command", line, message});
        }
    }

private:
    ObjectProgram& p_;
    int line_ = 0;
    std::vector<std::pair<std::string, int>> shorthands_;

    void problem(const char* kind, std::string message, Severity severity = Severity::ERROR) {
        p_.problems.push_back({severity, kind, line_, std::move(message)});
    }
    // `what` names the command as the line has it: "#put", "a movement".
    void badArgument(std::string_view what, const std::string& expected, std::string_view found) {
        problem("bad-argument", std::string(what) + " expects " + expected + ", not " +
                                    quoted(found) +
                                    ": the game stops the object here with an error");
    }

    // A direction, turns before it allowed.
    void direction(LineCursor& c, std::string_view command) {
        // "#go cw opp n" passes over CW and OPP and accepts N. When the line ends after a turn,
        // the empty word leaves the loop and is reported as "nothing".
        std::string word = c.word();
        while (isTurn(word)) word = c.word();
        if (!isPlainDirection(word))
            badArgument(command,
                        "a direction (n, s, e, w, i, seek, flow, rndns, rndne, rnd, with cw, ccw, "
                        "opp or rndp before one)",
                        word);
    }

    // An element, a colour before it allowed.
    void tile(LineCursor& c, std::string_view command) {
        std::string word = c.word();
        // A colour alone is not enough: "#become red" takes RED as the colour, finds no word after
        // it and reports that.
        if (isColour(word)) word = c.word();
        if (!isElement(word)) badArgument(command, "an element, such as boulder or red key", word);
    }

    void condition(LineCursor& c) {
        const std::string word = c.word();
        // Each NOT is used up before the next round, so repeated ones are accepted.
        if (word == "NOT") return condition(c);
        if (word == "ALLIGNED" || word == "CONTACT" || word == "ENERGIZED") return;
        if (word == "BLOCKED") return direction(c, "#if blocked");
        if (word == "ANY") return tile(c, "#if any");
        if (word.empty()) return badArgument("#if", "a condition or a flag", word);
        // A word that is no known condition counts as a flag: "#if blockd n" tests the flag
        // BLOCKD, and trailing then reads "n" as a command word.
        p_.flags.push_back({word, FlagUse::TEST, line_});
    }

    // What follows #if, #try and #take: a command with or without "#", a movement, or a word
    // that sends.
    void trailing(LineCursor& c) {
        // trailing and command call each other, so "#if a #if b #end" nests. Each round uses up
        // part of the line, which bounds the recursion. A character that starts none of the forms
        // below ends the reading without a problem.
        c.skipBlanks();
        if (c.atEnd()) return;
        if (c.peek() == '#') {
            c.advance();
            command(c);
        } else if (c.peek() == '/' || c.peek() == '?') {
            movement(c);
        } else if (isWordCharacter(c.peek())) {
            command(c);
        }
    }

    void movement(LineCursor& c) {
        // No blanks are skipped between steps: "/n/e#shoot s" gives two directions and a command,
        // while "/n /e" is read up to N and no further.
        while (c.peek() == '/' || c.peek() == '?') {
            c.advance();
            direction(c, "a movement");
        }
        if (c.peek() == '#') {
            c.advance();
            command(c);
        }
    }

    void choice(std::string_view line) {
        const size_t semicolon = line.find(';');
        // In "!touch;Open it" the semicolon is at 6, so 5 characters from 1 on give "touch".
        // Without a semicolon the rest of the line is the label.
        const std::string_view label = line.substr(
            1, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - 1);
        // "!-file;text" opens a help file of the game rather than sending.
        if (label.empty() || label[0] == '-') return;
        LineCursor cursor(label);
        const std::string word = cursor.word();
        if (!word.empty()) p_.messages.push_back(messageOf(word, MessageForm::CHOICE, line_));
    }

    void message(LineCursor& c, std::string_view command, MessageForm form) {
        // A ":" belongs to the word, so "guard:alarm" arrives whole and messageOf splits it.
        const std::string word = c.word();
        if (word.empty())
            return badArgument(command, "a label, or an object's name and label", word);
        p_.messages.push_back(messageOf(word, form, line_));
    }

    void flag(LineCursor& c, std::string_view command, FlagUse use) {
        const std::string word = c.word();
        if (word.empty()) return badArgument(command, "a flag", word);
        p_.flags.push_back({word, use, line_});
    }

    void counter(LineCursor& c, std::string_view command) {
        const std::string item = c.word();
        if (!isItem(item))
            return badArgument(command, "an item (ammo, gems, health, score, torches, time)", item);
        c.skipBlanks();
        // Copied before number() can move the cursor, so that the problem can show what stood
        // there: "lots" for "#give ammo lots". A number past 32767, such as 40000, is reported the
        // same way.
        const std::string_view next = c.rest().substr(0, c.rest().find(' '));
        if (!c.number())
            return badArgument(command, "a number from 0 to 32767 after the item", next);
        trailing(c);
    }

    // Takes the bare upper-case word, not "#char", because it is compared below to choose the
    // kind.
    void range(LineCursor& c, std::string_view command, int highest) {
        const std::optional<int> value = c.number();
        // "#char 255" passes; "#char 256" and "#char 0" warn, as does a missing number.
        if (value && *value >= 1 && *value <= highest) return;
        problem(
            command == "CHAR" ? "char-out-of-range" : "cycle-out-of-range",
            commandName(command) + " takes " +
                (highest == 255 ? "a number from 1 to 255" : "a number from 1 on") +
                ": the game ignores " +
                (value ? std::to_string(*value) : std::string("a command without one it can read")),
            Severity::WARNING);
    }

    // The command at the cursor (after its "#"); returns its word.
    std::string command(LineCursor& c) {
        std::string word = c.word();
        if (word == "GO" || word == "WALK" || word == "SHOOT" || word == "THROWSTAR") {
            direction(c, commandName(word));
        } else if (word == "TRY") {
            direction(c, commandName(word));
            trailing(c);
        } else if (word == "IF") {
            condition(c);
            // Looks ahead on a copy: in "#if alarm shoot n" the word read is SHOOT, so the cursor
            // stays before it for trailing to read as the command.
            LineCursor after = c;
            if (after.word() == "THEN") c = after;
            trailing(c);
        } else if (word == "SET") {
            flag(c, commandName(word), FlagUse::SET);
        } else if (word == "CLEAR") {
            flag(c, commandName(word), FlagUse::CLEAR);
        } else if (word == "GIVE" || word == "TAKE") {
            counter(c, commandName(word));
        } else if (word == "SEND") {
            message(c, commandName(word), MessageForm::SEND);
        } else if (word == "ZAP") {
            message(c, commandName(word), MessageForm::ZAP);
        } else if (word == "RESTORE") {
            message(c, commandName(word), MessageForm::RESTORE);
        } else if (word == "BECOME") {
            tile(c, commandName(word));
        } else if (word == "PUT") {
            // The element is read even when the direction was wrong, so "#put boulder" gives two
            // problems: BOULDER is no direction, and nothing is left for the element.
            direction(c, commandName(word));
            tile(c, commandName(word));
        } else if (word == "CHANGE") {
            tile(c, commandName(word));
            tile(c, commandName(word));
        } else if (word == "CHAR") {
            range(c, word, 255);
        } else if (word == "CYCLE") {
            // number() gives nothing past 32767, so the upper bound cannot fail here: a 0 or an
            // unreadable number warns.
            range(c, word, 32767);
        } else if (word == "BIND") {
            const std::string name = c.word();
            if (name.empty())
                badArgument(commandName(word), "the name of an object", name);
            else
                p_.binds.push_back({name, line_});
        } else if (!isCommand(word)) {
            // Commands without a branch above, such as END, have no arguments checked and fall
            // through.
            shorthands_.push_back({word, line_});
        }
        return word;
    }
};

}  // namespace

bool ObjectProgram::hasLabel(std::string_view upperName) const {
    // The comparison is exact, so the name must be upper case as the stored ones are. Zapped
    // labels are kept apart and do not count.
    return std::any_of(labels.begin(), labels.end(),
                       [&](const Label& label) { return label.name == upperName; });
}

bool ObjectProgram::hasZapped(std::string_view upperName) const {
    return std::any_of(zapped.begin(), zapped.end(),
                       [&](const Label& label) { return label.name == upperName; });
}

Message messageOf(std::string_view upperWord, MessageForm form, int line) {
    // The first colon splits: GUARD:ALARM gives target GUARD and label ALARM. SELF:ALARM and plain
    // ALARM both give an empty target, so later checks meet one form for the object itself.
    const size_t colon = upperWord.find(':');
    if (colon == std::string_view::npos) return {"", std::string(upperWord), form, line};
    std::string target(upperWord.substr(0, colon));
    if (target == "SELF") target.clear();
    return {target, std::string(upperWord.substr(colon + 1)), form, line};
}

ObjectProgram readProgram(std::string_view text) {
    ObjectProgram program;
    size_t start = 0;
    // With "|" for the line end, "a||b|" gives "a", "" and "b": after the last one start equals
    // the size and the loop ends. An empty text gives no lines.
    while (start < text.size()) {
        const size_t end = text.find(world::PROGRAM_LINE_END, start);
        if (end == std::string_view::npos) {
            program.lines.emplace_back(text.substr(start));
            break;
        }
        program.lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Must come before the first readLine, which writes its role by index.
    program.roles.resize(program.lines.size());
    Reader reader(program);
    for (size_t i = 0; i < program.lines.size(); ++i) reader.readLine(static_cast<int>(i));
    reader.resolveShorthands();
    // Stable, so problems of one line stay in the order in which they were found.
    std::stable_sort(program.problems.begin(), program.problems.end(),
                     [](const LineProblem& a, const LineProblem& b) { return a.line < b.line; });
    return program;
}

}  // namespace world_check
