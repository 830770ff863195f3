/*
 * Works out which program texts each object or scroll on one board may come to run, then tests
 * messages, labels and lines against that. The constructor reads the texts, gives each stat its
 * starting program, gathers the restored labels and follows binds until nothing changes; the const
 * methods only read these tables. Programs are keyed by the slot of the stat whose record holds
 * the text, so several stats can share one. The message check notes which labels are reached and
 * the label check reads those notes, so their order matters.
 */
#include "world_check/board_programs.h"

#include <algorithm>

#include "world_check/language_words.h"

namespace world_check {

using namespace world;

namespace {

// The element on the stat's tile decides, not the record. The range test must come first, because
// the record's bytes may lie off the grid and the tile index goes straight into an array.
bool runsPrograms(const Board& board, const StatRecord& record) {
    const int x = statByte(record, statfield::X);
    const int y = statByte(record, statfield::Y);
    if (x < 1 || x > BOARD_WIDTH || y < 1 || y > BOARD_HEIGHT) return false;
    const uint8_t element = board.element[tileIndex(x, y)];
    return element == OBJECT || element == SCROLL;
}

const char* formName(MessageForm form) {
    switch (form) {
        case MessageForm::SEND: return "message";
        case MessageForm::ZAP: return "#zap";
        case MessageForm::RESTORE: return "#restore";
        case MessageForm::CHOICE: return "choice";
    }
    // Reached only by a value that is none of the enumerators.
    return "message";
}

}  // namespace

// Slot 0 marks a finding without a stat. An empty slot is treated alike: stat and tile stay -1,
// while line and text are kept.
void BoardFindings::add(Severity severity, const char* kind, std::string message, int slot,
                        int line, std::string text) {
    // Filled by position in Finding's order: the three -1 are x, y and stat.
    Finding finding{severity, kind, board, title,           -1,
                    -1,       -1,   line,  std::move(text), std::move(message)};
    if (slot > 0 && tiles.stats[slot]) {
        finding.stat = slot - 1;
        finding.x = statByte(*tiles.stats[slot], statfield::X);
        finding.y = statByte(*tiles.stats[slot], statfield::Y);
    }
    findings.push_back(std::move(finding));
}

BoardPrograms::BoardPrograms(const Board& board) {
    // All texts are read before any stat is given its program, because a negative length may point
    // to a higher slot than the stat's own.
    for (int slot = 1; slot <= MAX_STATS; ++slot) {
        if (!board.stats[slot] || !runsPrograms(board, *board.stats[slot])) continue;
        const StatRecord& record = *board.stats[slot];
        const int length = statWord(record, statfield::PROGRAM_LENGTH);
        if (length > 0) {
            // The start is clamped to the record's size because substr throws beyond it; a length
            // that exceeds the text is cut to what is there.
            const std::string_view text = std::string_view(record).substr(
                std::min(record.size(), statfield::HEADER_SIZE), static_cast<size_t>(length));
            programs_.emplace(slot, readProgram(text));
        }
    }
    // A negative length -k runs the program of the game's stat k: slot k + 1.
    for (int slot = 1; slot <= MAX_STATS; ++slot) {
        if (!board.stats[slot] || !runsPrograms(board, *board.stats[slot])) continue;
        const int length = statWord(*board.stats[slot], statfield::PROGRAM_LENGTH);
        // Length -4 gives slot 5. Length 0 gives 0, which is no key of programs_, so the stat is
        // skipped below. So is a stat bound to one that holds no text itself: bindings are not
        // followed twice.
        const int program = length > 0 ? slot : length < 0 ? -length + 1 : 0;
        if (!programs_.contains(program)) continue;
        // Slots are added in ascending order, which firstNamed needs to find the first.
        objects_.push_back(slot);
        home_[slot] = program;
        runs_[slot].insert(program);
    }
    // The target of a #restore is not kept: its label counts as restored for the whole board.
    for (const auto& [slot, program] : programs_)
        for (const Message& message : program.messages)
            if (message.form == MessageForm::RESTORE) restored_.insert(message.label);
    // #bind adds the program of the first object of the name; a bound program may bind again.
    for (bool grew = true; grew;) {
        // Repeats until a full pass adds nothing. If slot 2 binds to slot 3 and slot 3 to slot 4,
        // the first pass gives slot 2 program 3 and the second gives it program 4. The sets only
        // grow and hold no more than the programs read, so the loop ends.
        grew = false;
        // The sets are copied for walking because the insert can grow the very set in hand, as
        // when an object binds to its own name.
        for (const int slot : objects_)
            for (const int program : std::set<int>(runs_[slot]))
                for (const NameMention& bind : programs_.at(program).binds) {
                    const int target = firstNamed(bind.name);
                    if (target == 0) continue;
                    for (const int bound : std::set<int>(runs_.at(target)))
                        grew |= runs_[slot].insert(bound).second;
                }
    }
}

// Each program the stat may run lends its name, so a bound object answers to its old name and its
// new one.
std::set<std::string> BoardPrograms::namesOf(int slot) const {
    std::set<std::string> names;
    if (const auto runs = runs_.find(slot); runs != runs_.end())
        for (const int program : runs->second)
            if (!programs_.at(program).name.empty()) names.insert(programs_.at(program).name);
    return names;
}

// The game binds to the first stat whose program, as the file holds it, has the name.
int BoardPrograms::firstNamed(const std::string& name) const {
    // Asks home_ rather than runs_, so the answer does not shift while binds are being followed.
    // Slots start at 1, which leaves 0 to mean none.
    for (const int slot : objects_)
        if (programs_.at(home_.at(slot)).name == name) return slot;
    return 0;
}

std::vector<int> BoardPrograms::recipients(int program, const Message& message) const {
    std::vector<int> senders;
    // Each stat that may run the program counts as a sender, not just the one holding the text.
    for (const int slot : objects_)
        if (runs_.at(slot).contains(program)) senders.push_back(slot);
    if (message.target.empty()) return senders;
    std::vector<int> reached;
    for (const int slot : objects_) {
        // OTHERS leaves out a sender only when it is the sole one. With senders {5}, slot 5 is
        // skipped; with {5, 7}, each can hear the other, so both are reached.
        const bool isSender = std::find(senders.begin(), senders.end(), slot) != senders.end();
        if (message.target == "ALL" ||
            (message.target == "OTHERS" && !(isSender && senders.size() == 1)) ||
            namesOf(slot).contains(message.target))
            reached.push_back(slot);
    }
    return reached;
}

// The stat has the label the message goes to, or a zapped one that #restore turns back.
bool BoardPrograms::holds(int slot, const Message& message) const {
    // One program with the label is enough, as the stat may be running any of them when the
    // message comes.
    for (const int program : runs_.at(slot)) {
        const ObjectProgram& p = programs_.at(program);
        if (p.hasLabel(message.label)) return true;
        // A label zapped in the file is one again once some #restore names it.
        if (p.hasZapped(message.label) &&
            (message.form == MessageForm::RESTORE || restored_.contains(message.label)))
            return true;
    }
    return false;
}

void BoardPrograms::checkMessages(BoardFindings& out,
                                  std::map<int, std::set<std::string>>& reached) const {
    for (const auto& [slot, held] : programs_) {
        const ObjectProgram& program = held;
        const auto lineText = [&program](int line) {
            return program.lines[static_cast<size_t>(line - 1)];
        };
        for (const NameMention& bind : program.binds)
            if (firstNamed(bind.name) == 0)
                out.add(Severity::ERROR, "missing-bind",
                        "#bind names " + lowerCase(bind.name) +
                            ", but no object on the board is called so: the object keeps its own "
                            "program",
                        slot, bind.line, lineText(bind.line));
        for (const Message& message : program.messages) {
            const std::vector<int> to = recipients(slot, message);
            const std::string label = lowerCase(message.label);
            if (!message.target.empty() && message.target != "ALL" && message.target != "OTHERS" &&
                to.empty()) {
                out.add(Severity::ERROR, "missing-target",
                        std::string("the ") + formName(message.form) + " goes to " +
                            lowerCase(message.target) +
                            ", but no object on the board is called so: it does nothing",
                        slot, message.line, lineText(message.line));
                // Without a recipient the label test below would report the same message a second
                // time.
                continue;
            }
            // A built-in label only holds back the finding; the loop still runs, so that `reached`
            // is filled.
            const bool builtIn = isGameLabel(message.label) || message.label == "RESTART";
            bool found = false;
            for (const int recipient : to) {
                if (!holds(recipient, message)) continue;
                found = true;
                // Only sends and choices make a label reached. It is noted for each program the
                // recipient may run, even one without it, which does no harm: checkLabels looks up
                // only labels a program has.
                if (message.form == MessageForm::SEND || message.form == MessageForm::CHOICE)
                    for (const int p : runs_.at(recipient)) reached[p].insert(message.label);
            }
            if (found || builtIn) continue;
            // For a send to ALL with label OPEN the sentence reads "the message goes to label
            // open, but no object on the board has a label open: it does nothing".
            const std::string whom = message.target.empty()    ? "this object has"
                                     : message.target == "ALL" ? "no object on the board has"
                                     : message.target == "OTHERS"
                                         ? "no other object on the board has"
                                         : "no object called " + lowerCase(message.target) + " has";
            out.add(Severity::ERROR, "missing-label",
                    std::string("the ") + formName(message.form) + " goes to label " + label +
                        ", but " + whom + (message.target.empty() ? " no" : " a") + " label " +
                        label + (message.form == MessageForm::RESTORE ? " or '" + label : "") +
                        ": it does nothing",
                    slot, message.line, lineText(message.line));
        }
    }
}

void BoardPrograms::checkLabels(BoardFindings& out,
                                const std::map<int, std::set<std::string>>& reached) const {
    for (const auto& [slot, program] : programs_) {
        const auto sent = reached.find(slot);
        for (const Label& label : program.labels) {
            if (isGameLabel(label.name)) continue;
            // Matching is by name within one program, so the same label in another stat's program
            // may still be reported.
            if (sent != reached.end() && sent->second.contains(label.name)) continue;
            out.add(Severity::WARNING, "unreachable-label",
                    "no message on the board leads to label " + lowerCase(label.name) +
                        ", and the game does not send it",
                    slot, label.line, program.lines[static_cast<size_t>(label.line - 1)]);
        }
    }
}

void BoardPrograms::checkCodeAfterEnd(BoardFindings& out) const {
    for (const auto& [slot, program] : programs_) {
        // Declared inside the loop, so each program starts as running.
        enum { RUNNING, AFTER_END, REPORTED } state = RUNNING;
        for (size_t i = 0; i < program.lines.size(); ++i) {
            const std::string& line = program.lines[i];
            switch (program.roles[i]) {
                case LineRole::QUIET: break;
                case LineRole::LABEL: state = RUNNING; break;
                case LineRole::ZAPPED:
                    // A zapped label that #restore may bring back leads on as a label does.
                    for (const Label& zapped : program.zapped)
                        if (zapped.line == static_cast<int>(i + 1) &&
                            restored_.contains(zapped.name))
                            state = RUNNING;
                    break;
                case LineRole::CODE:
                case LineRole::END:
                    if (state == AFTER_END) {
                        out.add(Severity::WARNING, "unreachable-code",
                                "the line follows #end, and no label leads to it: it never runs",
                                slot, static_cast<int>(i + 1), line);
                        // Only the first dead line of a stretch is reported: after #end and three
                        // code lines, one finding, then silence until a label sets the state back
                        // to running.
                        state = REPORTED;
                    } else if (state == RUNNING && program.roles[i] == LineRole::END) {
                        state = AFTER_END;
                    }
                    break;
            }
        }
    }
}

void BoardPrograms::check(BoardFindings& out) const {
    for (const auto& [slot, program] : programs_)
        for (const LineProblem& problem : program.problems)
            out.add(problem.severity, problem.kind, problem.message, slot, problem.line,
                    program.lines[static_cast<size_t>(problem.line - 1)]);
    // Must be filled by checkMessages before checkLabels reads it; an empty map would make each
    // label the game does not send look unreachable.
    std::map<int, std::set<std::string>> reached;
    checkMessages(out, reached);
    checkLabels(out, reached);
    checkCodeAfterEnd(out);
}

// Walks texts rather than stats, so a program shared by several stats gives its flags once, under
// the slot that holds it.
void BoardPrograms::collectFlags(int board, std::vector<FlagSite>& sites) const {
    for (const auto& [slot, program] : programs_)
        for (const FlagMention& mention : program.flags)
            sites.push_back(
                {mention, board, slot, program.lines[static_cast<size_t>(mention.line - 1)]});
}

// A kind silenced in one program counts even while the stat runs another; a stat that runs none
// gets an empty set.
std::set<std::string> BoardPrograms::ignoredKinds(int slot) const {
    std::set<std::string> kinds;
    if (const auto runs = runs_.find(slot); runs != runs_.end())
        for (const int program : runs->second)
            kinds.insert(programs_.at(program).ignoredKinds.begin(),
                         programs_.at(program).ignoredKinds.end());
    return kinds;
}

}  // namespace world_check
