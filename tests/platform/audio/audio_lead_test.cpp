// A queue with a lead counts its sound as played while up to that many samples are still to
// render, so that tones pushed at that moment follow without a gap of silence.
#include <gtest/gtest.h>

#include "platform/audio/tone_queue.h"
#include "support/sound_analysis.h"

namespace {

using namespace std::chrono_literals;
using platform::ToneQueue;

constexpr int RATE = 44100;
constexpr long BUFFER = 1024;

std::vector<int16_t> render(ToneQueue& queue, long frames) {
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    queue.render(samples.data(), samples.size());
    return samples;
}

TEST(AudioQueueLead, PlayedOnceNoMoreThanTheLeadIsLeftToRender) {
    ToneQueue queue(RATE, ToneQueue::DEFAULT_CAPACITY, BUFFER);
    queue.push({{440, 100000}});  // 4410 samples
    EXPECT_FALSE(queue.waitUntilPlayed(0ms));
    render(queue, 3 * BUFFER);  // 1338 left
    EXPECT_FALSE(queue.waitUntilPlayed(0ms));
    render(queue, 400);  // 938 left
    EXPECT_TRUE(queue.waitUntilPlayed(0ms));
}

TEST(AudioQueueLead, QueuedTonesCountTowardsWhatIsLeft) {
    ToneQueue queue(RATE, ToneQueue::DEFAULT_CAPACITY, BUFFER);
    queue.push({{440, 10000}, {0, 10000}, {330, 10000}});  // 441 samples each
    EXPECT_FALSE(queue.waitUntilPlayed(0ms)) << "1323 samples to render";
    render(queue, 400);
    EXPECT_TRUE(queue.waitUntilPlayed(0ms)) << "923 samples to render";
}

TEST(AudioQueueLead, ToneQueuedWhenTheWaitReturnsFollowsWithoutAGap) {
    // The program waits, then queues the next note: the audio thread renders buffer by
    // buffer meanwhile.
    for (const long lead : {0L, BUFFER}) {
        ToneQueue queue(RATE, ToneQueue::DEFAULT_CAPACITY, lead);
        queue.push({{440, 250000}});
        std::vector<int16_t> samples;
        bool pushed = false;
        for (int buffer = 0; buffer < 40; ++buffer) {
            const auto part = render(queue, BUFFER);
            samples.insert(samples.end(), part.begin(), part.end());
            if (!pushed && queue.waitUntilPlayed(0ms)) {
                queue.push({{660, 250000}});
                pushed = true;
            }
        }
        const auto runs = sdl_testing::trimmedRuns(samples);
        if (lead == 0) {
            ASSERT_EQ(runs.size(), 3u) << "without a lead the second note comes after a gap";
            EXPECT_FALSE(runs[1].sounding);
        } else {
            ASSERT_EQ(runs.size(), 1u) << "the notes make one run of sound";
            EXPECT_NEAR(runs[0].seconds(RATE), 0.5, 0.001);
        }
    }
}

}  // namespace
