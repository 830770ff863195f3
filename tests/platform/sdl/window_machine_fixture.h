// The window machine opened in the test's own process on a private Xvfb server, with what
// its tests share: idling for a while, screenshots of its cells, keys typed on the X keyboard.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "platform/sdl/sdl_machine.h"
#include "support/scoped_env.h"
#include "support/tool_skip.h"
#include "virtual_display.h"

namespace sdl_testing {

constexpr Picture AT_TWICE_THE_SIZE{0, 0, 2};

class WindowMachineTest : public testing::Test {
protected:
    using Clock = std::chrono::steady_clock;

    void SetUp() override { open(24); }

    void open(int depth, const char* audioDriver = "dummy") {
        audio_ = std::make_unique<ScopedEnv>("SDL_AUDIODRIVER", audioDriver);
        std::string error;
        display_ = VirtualDisplay::start(depth, error);
        SKIP_WITHOUT_TOOL(display_) << "no virtual X server for the window tests: " << error;
        auto opened = platform::openWindowMachine();
        ASSERT_TRUE(opened) << opened.error().what;
        machine_ = std::move(*opened);
        const auto id = findWindow("Quillan", 10);
        ASSERT_TRUE(id) << "no window titled Quillan";
        window_ = *id;
    }

    void TearDown() override {
        machine_.reset();  // before its display goes
        display_.reset();
    }

    // Idles for `seconds`: idle() alone would sleep until something happens.
    void idleFor(double seconds) {
        const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(seconds));
        while (Clock::now() < end) idleUntil(end);
    }

    // One idle() that returns by `end` at the latest.
    void idleUntil(Clock::time_point end) {
        machine_->wakeBy(machine_->clock() +
                         std::chrono::duration<double>(end - Clock::now()).count());
        machine_->idle();
    }

    Screenshot shot() {
        auto image = screenshot(window_);
        if (!image) ADD_FAILURE() << "no screenshot of the window";
        return image.value_or(Screenshot{});
    }

    void put(int row, int col, platform::Cell cell) {
        machine_->cell(platform::VISIBLE_PAGE, {row, col}) = cell;
    }

    // Takes screenshots for up to `seconds`, each after a refresh, and sorts the cell into the
    // looks given; fails on a look that is none of them. Returns how often each was seen.
    std::vector<int> looksSeen(int row, int col,
                               const std::vector<std::pair<const uint8_t*, uint8_t>>& looks,
                               double seconds) {
        std::vector<int> seen(looks.size(), 0);
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            idleFor(0.04);
            const Screenshot image = shot();
            bool known = false;
            for (size_t i = 0; i < looks.size(); ++i) {
                if (cellMismatch(image, AT_TWICE_THE_SIZE, row, col, looks[i].first,
                                 looks[i].second)
                        .empty()) {
                    ++seen[i];
                    known = true;
                    break;
                }
            }
            if (!known)
                ADD_FAILURE() << "unexpected look: "
                              << cellMismatch(image, AT_TWICE_THE_SIZE, row, col, looks[0].first,
                                              looks[0].second);
        }
        return seen;
    }

    // The next key the machine reads, idling for up to two seconds.
    platform::Key nextKey() {
        const auto end = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < end) {
            idleUntil(end);
            const platform::Key key = machine_->pollKey();
            if (!key.none()) return key;
        }
        return platform::Key{};
    }

    struct TypedKey {
        const char* xdotool;
        platform::Key key;
    };

    void expectTyped(const TypedKey& c) {
        SCOPED_TRACE(c.xdotool);
        type(c.xdotool);
        const platform::Key key = nextKey();
        EXPECT_EQ(key.ch, c.key.ch);
        EXPECT_EQ(key.scan, c.key.scan);
        EXPECT_EQ(key.shift, c.key.shift);
        idleFor(0.03);
        EXPECT_TRUE(machine_->pollKey().none()) << "one key, not two";
    }

    void type(const std::string& xdotoolKeys) {
        ASSERT_TRUE(commandOutput("xdotool windowfocus --sync " + window_ + " key " + xdotoolKeys))
            << "xdotool failed on " << xdotoolKeys;
    }

    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<ScopedEnv> audio_;
    std::unique_ptr<platform::Machine> machine_;
    std::string window_;
    platform::FontBytes standard_ = standardFont();
    const uint8_t BLANK[14] = {};
};

}  // namespace sdl_testing
