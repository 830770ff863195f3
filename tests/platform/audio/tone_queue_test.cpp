// The square-wave synthesiser on its own output: what the speaker's requests sound like,
// sample by sample, and how the queue behaves between the program and the audio thread.
// Every suite of the audio layer is named Audio..., so that one filter selects them (the
// thread sanitizer runs them).
#include "platform/audio/tone_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>

#include "support/sound_analysis.h"

namespace {

using platform::Tone;
using platform::ToneQueue;
using sdl_testing::SoundRun;
using sdl_testing::soundRuns;
using namespace std::chrono_literals;

constexpr int RATE = 44100;

class QueueSink : public platform::ToneSink {
public:
    explicit QueueSink(ToneQueue& queue) : queue_(queue) {}
    void playTones(const std::vector<Tone>& tones) override { queue_.push(tones); }
    void waitForSound() override {}  // the test renders the queue itself

private:
    ToneQueue& queue_;
};

std::vector<int16_t> render(ToneQueue& queue, long frames) {
    std::vector<int16_t> samples(static_cast<size_t>(frames), 1);
    queue.render(samples.data(), samples.size());
    return samples;
}

struct ExpectedRun {
    bool sounding;
    double seconds;
    int hz;  // 0 for silence
};

struct RequestCase {
    const char* name;
    std::function<void(platform::Speaker&)> request;
    std::vector<ExpectedRun> runs;
};

void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << c.name;
}

class AudioSpeakerRequest : public testing::TestWithParam<RequestCase> {};

TEST_P(AudioSpeakerRequest, SoundsForItsLengthAtItsFrequency) {
    const RequestCase& c = GetParam();
    ToneQueue queue(RATE);
    QueueSink sink(queue);
    platform::Speaker speaker(sink);
    speaker.normalArticulation();
    c.request(speaker);
    double total = 0;
    for (const ExpectedRun& run : c.runs) total += run.seconds;
    const std::vector<SoundRun> runs = soundRuns(render(queue, static_cast<long>(total * RATE)));
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(runs[i].sounding, c.runs[i].sounding);
        EXPECT_NEAR(runs[i].samples, c.runs[i].seconds * RATE, 1.0);
        // A square wave changes sign twice a period; the run may cut one half period.
        EXPECT_NEAR(runs[i].crossings, 2.0 * c.runs[i].hz * c.runs[i].seconds, 2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AudioRequests, AudioSpeakerRequest,
    testing::Values(
        RequestCase{"QuarterA",
                    [](platform::Speaker& s) {
                        s.setOctave(2);
                        s.setLength(4);
                        ASSERT_TRUE(s.note('A', 0));
                    },
                    {{true, 0.4375, 440}, {false, 0.0625, 0}}},
        RequestCase{"EighthCSharp",
                    [](platform::Speaker& s) {
                        s.setOctave(3);
                        s.setLength(8);
                        ASSERT_TRUE(s.note('C', 1));
                    },
                    {{true, 0.21875, 554}, {false, 0.03125, 0}}},
        RequestCase{"SixteenthBFlat",
                    [](platform::Speaker& s) {
                        s.setOctave(1);
                        s.setLength(16);
                        ASSERT_TRUE(s.note('B', -1));
                    },
                    {{true, 0.109375, 233}, {false, 0.015625, 0}}},
        RequestCase{
            "HalfRestBetweenNotes",
            [](platform::Speaker& s) {
                s.setOctave(2);
                s.setLength(2);
                ASSERT_TRUE(s.note('C', 0));
                s.rest();
                ASSERT_TRUE(s.note('G', 0));
            },
            {{true, 0.875, 262}, {false, 0.125 + 1.0, 0}, {true, 0.875, 392}, {false, 0.125, 0}}},
        RequestCase{"PauseOfA32nd",
                    [](platform::Speaker& s) {
                        s.tone(1000);
                        s.pause32();
                        s.tone(1000);
                    },
                    {{true, 0.005493, 1000}, {false, 0.0625, 0}, {true, 0.005493, 1000}}},
        RequestCase{"SilentToneIsSilence",
                    [](platform::Speaker& s) {
                        s.tone(500);
                        s.tone(0);
                        s.tone(500);
                    },
                    {{true, 0.005493, 500}, {false, 0.005493, 0}, {true, 0.005493, 500}}}),
    [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

TEST(AudioToneQueue, RunsOfShortTonesKeepTheirTotalLength) {
    // Each 0.1-tick tone is 242.2 samples: dropping the fraction every time would lose 0.1 %
    // of the tempo, and a drum roll would drift against the meters.
    ToneQueue queue(RATE);
    std::vector<Tone> tones;
    for (int i = 0; i < 1000; ++i) tones.push_back(Tone{i % 2 ? 0 : 1000, 5493});
    queue.push(tones);
    const std::vector<SoundRun> runs = soundRuns(render(queue, 250000));
    long played = 0;
    for (size_t i = 0; i + 1 < runs.size(); ++i) played += runs[i].samples;
    played += 5493L * RATE / 1000000;  // the last tone is silent and merges with the tail
    EXPECT_NEAR(played, 5493000LL * RATE / 1000000, 1);
}

TEST(AudioToneQueue, EmptyQueueRendersSilenceAndCountsAsPlayed) {
    ToneQueue queue(RATE);
    EXPECT_TRUE(queue.waitUntilPlayed(0ms));
    const auto samples = render(queue, 512);
    EXPECT_EQ(soundRuns(samples).size(), 1u);
    EXPECT_FALSE(soundRuns(samples)[0].sounding);
}

// Stands in for the audio device: renders in buffers at about the pace of real time.
class FakeDevice {
public:
    explicit FakeDevice(ToneQueue& queue)
        : queue_(queue), thread_([this] {
              std::vector<int16_t> buffer(441);  // 10 ms
              while (!stop_) {
                  queue_.render(buffer.data(), buffer.size());
                  {
                      std::lock_guard lock(mutex_);
                      recorded_.insert(recorded_.end(), buffer.begin(), buffer.end());
                  }
                  rendered_ += static_cast<long>(buffer.size());
                  std::this_thread::sleep_for(10ms);
              }
          }) {}
    ~FakeDevice() { stop(); }
    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    long rendered() const { return rendered_; }
    std::vector<int16_t> recorded() {
        std::lock_guard lock(mutex_);
        return recorded_;
    }

private:
    ToneQueue& queue_;
    std::atomic<bool> stop_{false};
    std::atomic<long> rendered_{0};
    std::mutex mutex_;
    std::vector<int16_t> recorded_;
    std::thread thread_;
};

TEST(AudioToneQueue, FullQueueWaitsForRoomAndKeepsTheOrder) {
    ToneQueue queue(RATE, 2);
    FakeDevice device(queue);
    const std::vector<Tone> tones = {{1000, 10000}, {0, 10000},    {2000, 10000},
                                     {0, 10000},    {3000, 10000}, {0, 10000}};
    queue.push(tones);
    // Room for the sixth tone means the device had taken four: three were fully rendered.
    EXPECT_GE(device.rendered(), 3 * 441);
    queue.waitUntilPlayed();
    device.stop();
    const std::vector<SoundRun> runs = sdl_testing::trimmedRuns(device.recorded());
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_NEAR(runs[0].crossings, 20, 2);
    EXPECT_NEAR(runs[2].crossings, 40, 2);
    EXPECT_NEAR(runs[4].crossings, 60, 2);
    EXPECT_EQ(runs[1].samples, 441);
}

TEST(AudioToneQueue, WaitingGivesUpAtItsTimeoutWhileSoundRemains) {
    ToneQueue queue(RATE);
    FakeDevice device(queue);
    queue.push({{440, 400000}});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(queue.waitUntilPlayed(50ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 300ms);
    queue.waitUntilPlayed();
    // The device renders 10 ms a buffer and sleeps 10 ms after each: 0.4 s at the least.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 390ms);
}

TEST(AudioToneQueue, StalledDeviceDropsTheSoundInsteadOfHanging) {
    ToneQueue queue(RATE);  // nothing renders
    queue.push({{440, 60000000}});
    const auto start = std::chrono::steady_clock::now();
    queue.waitUntilPlayed();
    EXPECT_LT(std::chrono::steady_clock::now() - start, ToneQueue::STALL_LIMIT * 3);
    const auto samples = render(queue, 1024);
    EXPECT_FALSE(soundRuns(samples)[0].sounding) << "the dropped tone must not play later";
}

}  // namespace
