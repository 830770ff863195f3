// A terminal too small for the editor's 80 x 25: the request to grow, laid out to fit whatever
// size it is, and what the keys typed meanwhile do. They are typed blind, so they are dropped;
// only Q or Esc asks whether to quit, so that a user stuck on a small screen can leave.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/key.h"

namespace platform {

// The request's lines for a terminal of cols x rows (the question under it while `asking`):
// the longest wording whose lines fit, broken at blanks; at worst the shortest, cut to fit.
std::vector<std::string> enlargeRequestLines(int cols, int rows, bool asking);

// What a key typed while the request shows does.
enum class SmallScreenStep {
    NOTHING,      // dropped
    ASK,          // Q or Esc: the question shows
    STOP_ASKING,  // the answer was no: the request shows again
    QUIT,         // the answer was yes: the editor ends as Q then Y on the board ends it
};

class SmallScreenKeys {
public:
    // A pasted key is never an answer.
    SmallScreenStep press(const Key& key);
    bool asking() const { return asking_; }
    // The terminal has grown: a question left open is forgotten.
    void forget() { asking_ = false; }

private:
    bool asking_ = false;
};

}  // namespace platform
