// Loading and saving show their progress as it happens: every step of the progress box that
// changes its bar reaches the display (Machine::showProgress) with the bar filled that far.
#include "world/progress_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/rounding.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_builder.h"
#include "world/session/session.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace {

using namespace world;

constexpr uint8_t FILLED = 178;

// Keeps what the display was given at each progress step: the text and the filled bar.
class ProgressMachine : public platform::HeadlessMachine {
public:
    ProgressMachine() : HeadlessMachine(platform::HeadlessOptions{}) {}
    void showProgress() override {
        const platform::Page& shown = page(displayedPage());
        std::string text;
        int filled = 0;
        for (int col = 10; col <= 51; ++col) text += static_cast<char>(shown[11 * 80 + col - 1].ch);
        for (int col = 11; col <= 50; ++col) filled += shown[13 * 80 + col - 1].ch == FILLED;
        steps.push_back({text, filled});
    }
    struct Step {
        std::string text;
        int filled;
    };
    std::vector<Step> steps;
};

std::string worldOf(int boards) {
    return testing_support::worldFile(
        {},
        std::vector<std::string>(static_cast<size_t>(boards), testing_support::boardRecord({})));
}

// Every step shown names the operation, and shows more of the bar than the one before: a step
// that would show the same bar again is not drawn.
void expectSteps(const std::vector<ProgressMachine::Step>& steps, std::string_view text,
                 int lastFilled) {
    ASSERT_FALSE(steps.empty());
    int filled = -1;
    for (const ProgressMachine::Step& step : steps) {
        EXPECT_NE(step.text.find(text), std::string::npos) << step.text;
        EXPECT_GT(step.filled, filled) << "the bar grows with every step shown";
        filled = step.filled;
    }
    EXPECT_EQ(filled, lastFilled) << "at the last board";
}

TEST(ProgressBox, EveryChangeOfTheBarInALoadAndASaveReachesTheDisplay) {
    // Four boards fill a tenth of the bar each, so that every board is a step of its own; 150
    // boards share the bar's 41 pictures.
    struct Case {
        int boards;
        std::optional<size_t> steps;
    };
    for (const Case c : {Case{4, 4}, Case{150, std::nullopt}}) {
        SCOPED_TRACE(c.boards);
        testing_support::TempDir dir;
        testing_support::writeFile("MANY.ZZT", worldOf(c.boards));
        ProgressMachine m;
        const auto s = std::make_unique<Session>();
        ASSERT_TRUE(loadWorld(m, *s, "MANY.ZZT"));
        // A load counts the bytes read up to the board it stores (the last board's first byte),
        // a save the boards.
        const double record = static_cast<double>(testing_support::boardRecord({}).size());
        expectSteps(m.steps, LOADING_TEXT,
                    platform::roundHalfEven(40 * (512 + (c.boards - 1) * record + 1) /
                                            (512 + c.boards * record)));
        if (c.steps) {
            EXPECT_EQ(m.steps.size(), *c.steps);
        }
        m.steps.clear();
        ASSERT_TRUE(saveWorld(m, *s, "COPY.ZZT"));
        expectSteps(m.steps, SAVING_TEXT, 40);
        if (c.steps) {
            EXPECT_EQ(m.steps.size(), *c.steps);
        }
    }
}

}  // namespace
