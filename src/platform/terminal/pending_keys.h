// The bytes read from the terminal and not yet taken as keys. A sequence cut short is
// held until the rest arrives or ESC_WAIT has passed since its last byte: then a lone Esc
// is the Esc key.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key.h"
#include "platform/terminal/key_decoder.h"

namespace platform {

class PendingKeys {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds ESC_WAIT{50};

    void append(std::string_view bytes, Clock::time_point now);
    // The next whole key, skipping bytes that stand for no key.
    std::optional<Key> take(Clock::time_point now);
    // How soon take() can give a key without more input: zero when one is ready, the rest
    // of the wait when a sequence is cut short, nothing when no byte is pending or a paste
    // waits for the rest of its text.
    std::optional<Clock::duration> readyIn(Clock::time_point now) const;

private:
    bool restMayCome(Clock::time_point now) const { return now - lastByte_ < ESC_WAIT; }

    std::string bytes_;
    Clock::time_point lastByte_{};
    DecoderState state_;
};

}  // namespace platform
