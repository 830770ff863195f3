// The programs of one board: which stat runs which (its own, the one its record is bound to,
// those #bind gives it), the names they answer to, and the findings of their messages,
// labels and lines.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "world/format/model.h"
#include "world_check/finding.h"
#include "world_check/object_program.h"

namespace world_check {

// Where the findings of one board go.
struct BoardFindings {
    int board = 0;
    std::string title;
    const world::Board& tiles;
    std::vector<Finding>& findings;

    // A finding about stat `slot` (1..151: the game's stat slot − 1), at its tile.
    void add(Severity severity, const char* kind, std::string message, int slot = 0, int line = 0,
             std::string text = {});
};

struct FlagSite {
    FlagMention mention;
    int board = 0;
    int slot = 0;  // the stat holding the program
    std::string text;
};

class BoardPrograms {
public:
    explicit BoardPrograms(const world::Board& board);

    // The findings of the programs: their lines, messages, binds, labels and code after #end.
    void check(BoardFindings& out) const;
    // Every flag the programs set, clear or test, in stat and line order.
    void collectFlags(int board, std::vector<FlagSite>& sites) const;
    // The kinds silenced for stat `slot` by the programs it runs.
    std::set<std::string> ignoredKinds(int slot) const;

private:
    std::map<int, ObjectProgram> programs_;  // by the slot of the stat holding the text
    std::vector<int> objects_;               // the slots of stats that run a program
    std::map<int, int> home_;                // slot -> the program its record gives it
    std::map<int, std::set<int>> runs_;      // slot -> the programs it may run
    std::set<std::string> restored_;         // labels some #restore names

    std::set<std::string> namesOf(int slot) const;
    int firstNamed(const std::string& name) const;
    std::vector<int> recipients(int program, const Message& message) const;
    bool holds(int slot, const Message& message) const;
    void checkMessages(BoardFindings& out, std::map<int, std::set<std::string>>& reached) const;
    void checkLabels(BoardFindings& out, const std::map<int, std::set<std::string>>& reached) const;
    void checkCodeAfterEnd(BoardFindings& out) const;
};

}  // namespace world_check
