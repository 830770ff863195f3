/*
 * Turns bytes that arrive from the terminal over time into keys. append() adds bytes with their
 * time of arrival, take() gives the next key that is complete or whose wait is over, and readyIn()
 * tells how long until there is one, or nothing if none is in sight. The tests pass in each time
 * themselves, counted from T0, so none has to sleep.
 */
#include "platform/terminal/pending_keys.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using platform::PendingKeys;

const PendingKeys::Clock::time_point T0{};

TEST(PendingKeys, ALoneEscIsEscOnceTheWaitIsOver) {
    PendingKeys keys;
    keys.append("\x1b", T0);
    EXPECT_FALSE(keys.take(T0 + 10ms).has_value());
    // 10 ms of the wait are gone and 40 ms remain.
    EXPECT_EQ(keys.readyIn(T0 + 10ms), PendingKeys::Clock::duration(40ms));
    const auto key = keys.take(T0 + PendingKeys::ESC_WAIT);
    ASSERT_TRUE(key.has_value());
    EXPECT_TRUE(key->isChar(27));
    EXPECT_FALSE(keys.readyIn(T0 + 60ms).has_value()) << "nothing left";
}

TEST(PendingKeys, TheRestOfASequenceWithinTheWaitCompletesIt) {
    PendingKeys keys;
    keys.append("\x1b[1;", T0);
    keys.append("3A", T0 + 30ms);
    // The wait counts from the last byte: 70 ms after the first is still within it.
    const auto key = keys.take(T0 + 70ms);
    ASSERT_TRUE(key.has_value());
    EXPECT_TRUE(key->isExtended(platform::scan::ALT_UP));
}

TEST(PendingKeys, GivesABurstKeyByKeyAndSkipsWhatIsNoKey) {
    PendingKeys keys;
    keys.append("a\x1b[Ib", T0);
    EXPECT_EQ(keys.readyIn(T0), PendingKeys::Clock::duration::zero());
    EXPECT_TRUE(keys.take(T0)->isChar('a'));
    // The focus report before b is skipped inside this one call; it does not cost the caller an
    // empty take().
    EXPECT_TRUE(keys.take(T0)->isChar('b'));
    EXPECT_FALSE(keys.take(T0).has_value());
}

TEST(PendingKeys, APasteComesAsPastedKeysWhateverTheGapsInIt) {
    PendingKeys keys;
    keys.append("\x1b[200~ab\x1b[2", T0);
    EXPECT_TRUE(keys.take(T0)->pasted);
    EXPECT_TRUE(keys.take(T0)->pasted);
    // The end of the paste cut short is held past the Esc wait, and says no key is near.
    EXPECT_FALSE(keys.take(T0 + 1s).has_value());
    EXPECT_FALSE(keys.readyIn(T0 + 1s).has_value());
    // Joins the held Esc [ 2 to form Esc [ 201 ~, the end of the paste, with c typed behind it.
    keys.append("01~c", T0 + 2s);
    EXPECT_TRUE(keys.take(T0 + 2s)->endsPaste());
    const auto typed = keys.take(T0 + 2s);
    ASSERT_TRUE(typed.has_value());
    EXPECT_TRUE(typed->isChar('c'));
    EXPECT_FALSE(typed->pasted) << "typed after the paste";
}

}  // namespace
