/*
 * Queues terminal bytes and decodes keys from the front: take() consumes them, while readyIn()
 * only looks, to tell how long to wait.
 */
#include "platform/terminal/pending_keys.h"

#include "platform/terminal/key_decoder.h"

namespace platform {

void PendingKeys::append(std::string_view bytes, Clock::time_point now) {
    if (bytes.empty()) return;
    bytes_ += bytes;
    lastByte_ = now;
}

std::optional<Key> PendingKeys::take(Clock::time_point now) {
    while (!bytes_.empty()) {
        BufferSource source(bytes_);
        const Decoded decoded = decodeKey(source, restMayCome(now), state_);
        // Nothing is erased here, so the next call decodes the same bytes again from their start.
        if (decoded.status == DecodeStatus::INCOMPLETE) return std::nullopt;
        bytes_.erase(0, source.used());
        if (decoded.status == DecodeStatus::KEY) return decoded.key;
    }
    return std::nullopt;
}

std::optional<PendingKeys::Clock::duration> PendingKeys::readyIn(Clock::time_point now) const {
    if (bytes_.empty()) return std::nullopt;
    BufferSource source(bytes_);
    // Decoding can change the paste state, so a look ahead works on a copy.
    DecoderState probe = state_;
    if (decodeKey(source, true, probe).status != DecodeStatus::INCOMPLETE)
        return Clock::duration::zero();
    if (state_.pasting) return std::nullopt;  // the rest of the paste comes when it comes
    // A last byte 20 ms old leaves 30 ms; one 70 ms old gives -20, returned as zero.
    const Clock::duration rest = lastByte_ + ESC_WAIT - now;
    return rest > Clock::duration::zero() ? rest : Clock::duration::zero();
}

}  // namespace platform
