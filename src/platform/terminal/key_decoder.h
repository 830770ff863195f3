// Turns the bytes a terminal sends for a key press into the editor's key codes: plain
// and control characters, UTF-8, Alt as an Esc prefix, and the CSI / SS3 sequences of
// xterm, VT220, rxvt and the Linux console, with their modifier parameters. A sequence names
// a key and its modifiers; the code is the PC's (pc_keyboard.h). Text between the brackets of
// a bracketed paste becomes pasted keys. Mouse reports (SGR, "ESC [ < b ; x ; y M" or "m", and
// the older "ESC [ M b x y" of a terminal without SGR) become keys that carry a mouse event.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/key.h"
#include "platform/pasted_text.h"

namespace platform {

// Where the decoder reads its bytes. get() returns the next byte (0..255), or NO_BYTE when
// nothing more has arrived; unget() gives back the byte taken last (it may be called again
// for the byte before it).
class ByteSource {
public:
    static constexpr int NO_BYTE = -1;
    virtual ~ByteSource() = default;
    virtual int get() = 0;
    virtual void unget() = 0;
};

// A ByteSource over bytes already read.
class BufferSource : public ByteSource {
public:
    explicit BufferSource(std::string_view bytes) : bytes_(bytes) {}
    int get() override;
    void unget() override;
    // How many bytes have been taken and not given back.
    size_t used() const { return pos_; }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

enum class DecodeStatus {
    KEY,         // `key` holds the key the bytes stand for
    IGNORED,     // the bytes were taken but stand for nothing the editor knows
    INCOMPLETE,  // the bytes end inside a sequence; all of them were given back
};

struct Decoded {
    DecodeStatus status;
    Key key;
};

// What the decoder carries from one key to the next.
struct DecoderState {
    bool pasting = false;  // inside a bracketed paste: bytes are text, keys are pasted
    PasteTyping typing;    // the paste's text so far
    // The button of the last press, which the older mouse report's release does not name.
    MouseButton pressed = MouseButton::LEFT;
    // A mouse report was cut short and its start dropped: the rest of it, when it comes, is
    // dropped too rather than typed as keys ("0;12M" would be 0, 1, 2 and the M command). For
    // the SGR form, its digits and ";" up to the final M or m; for the older form, a count of
    // the bytes still owed.
    bool restOfSgrMouse = false;
    int x10MouseBytesOwed = 0;
};

// Decodes the key at the front of `source`. While `moreMayCome`, a sequence cut short is
// INCOMPLETE; once the wait for the rest is over, a cut-short Esc sequence is a lone Esc
// (only the Esc byte is taken) and a cut-short UTF-8 character is IGNORED. Inside a paste a
// cut-short sequence stays INCOMPLETE, since the paste's end always follows. An empty source
// is INCOMPLETE. The start of a paste is IGNORED and its end is the key PASTE_END; both
// change `state`, and only a decoding that is not INCOMPLETE changes it.
Decoded decodeKey(ByteSource& source, bool moreMayCome, DecoderState& state);

}  // namespace platform
