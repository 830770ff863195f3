// An object's program read as the game runs it: its name, its labels, the messages it sends
// (by #send, the shorthand "#label", the command after #if, #try and #take, #zap, #restore and
// the choices "!label;text"), the flags it sets, clears and tests, the names it binds to, and
// what is wrong with a line on its own (a word that is no command, a bad direction, element,
// item or number).
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "world_check/finding.h"

namespace world_check {

// How a line takes part in the program's flow.
enum class LineRole {
    QUIET,   // blank, a comment, a name: nothing runs there
    LABEL,   // ":label"
    ZAPPED,  // "'label": a zapped label, or a comment
    CODE,    // a command, a movement, text
    END,     // the command #end alone
};

struct Label {
    std::string name;  // upper case
    int line = 0;      // 1..
};

enum class MessageForm { SEND, ZAP, RESTORE, CHOICE };

// "target:label", or "label" for the object itself. Target and label are upper case; the
// target is empty for the object itself.
struct Message {
    std::string target;
    std::string label;
    MessageForm form = MessageForm::SEND;
    int line = 0;
};

enum class FlagUse { SET, CLEAR, TEST };
struct FlagMention {
    std::string flag;  // upper case
    FlagUse use = FlagUse::SET;
    int line = 0;
};

struct NameMention {
    std::string name;  // upper case
    int line = 0;
};

// A finding of a line on its own; the board check gives it its place.
struct LineProblem {
    Severity severity = Severity::ERROR;
    const char* kind = "";
    int line = 0;
    std::string message;
};

struct ObjectProgram {
    std::vector<std::string> lines;
    std::vector<LineRole> roles;  // one per line
    std::string name;             // the first word after "@" on the first line, upper case
    std::vector<Label> labels;    // ":" lines after the first line, which the game finds
    std::vector<Label> zapped;    // "'" lines after the first
    std::vector<Message> messages;
    std::vector<FlagMention> flags;
    std::vector<NameMention> binds;
    std::vector<LineProblem> problems;
    std::set<std::string> ignoredKinds;  // from "' quillan: ignore KIND,…" lines

    bool hasLabel(std::string_view upperName) const;
    bool hasZapped(std::string_view upperName) const;
};

// The program text of a stat record (the bytes after its 33), lines ended by byte 13; a
// final line end starts no further line.
ObjectProgram readProgram(std::string_view text);

// The message a word such as "guard:alarm" or "alarm" names.
Message messageOf(std::string_view upperWord, MessageForm form, int line);

}  // namespace world_check
