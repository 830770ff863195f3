// Pasted text as keys. A paste is text, not a stream of commands: its characters become keys
// marked as pasted, which only a loop that takes text sees (see TextInput in machine.h).
#pragma once

#include <optional>

#include "platform/key.h"

namespace platform {

// Turns pasted characters into keys, one at a time: printable characters by their code page
// 437 code, a line end (CR, LF or CR LF) as one Enter, a tab as Tab. Other control characters
// and characters the code page lacks type nothing. Every key is marked as pasted.
class PasteTyping {
public:
    std::optional<Key> type(char32_t ch);

private:
    bool afterCr_ = false;  // an LF right after a CR ends the same line
};

}  // namespace platform
