// A loaded world of four boards for the info dialogs' tests, and a machine that records what
// the user saw at every pass.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/watched_machine.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_builder.h"
#include "world/session/session.h"
#include "world/world_reader.h"

namespace info_tests {

inline const std::string LONG_TITLE = "A title of thirty characters!!";  // 30 characters

// Boards 0..3: "Title screen", "Second", "Third", and a 30-character title; the world starts
// on board 1, whose exits name boards 0 (none), 2, 3 and 250 (no such board).
inline std::string fourBoardWorld() {
    using namespace testing_support;
    std::vector<std::string> boards;
    const char* titles[] = {"Title screen", "Second", "Third", LONG_TITLE.c_str()};
    for (int i = 0; i < 4; ++i) {
        BoardSpec spec;
        spec.title = titles[i];
        if (i == 1) {
            spec.exits = {0, 2, 3, 250};
            spec.maxShots = 10;
            spec.timeLimit = 120;
        }
        boards.push_back(boardRecord(spec));
    }
    WorldSpec world;
    world.name = "FOUR";
    world.startingBoard = 1;
    world.ammo = 5;
    world.keys = {1, 0, 0, 0, 0, 0, 1};
    world.flags[0] = "FIRSTFLAG";
    return worldFile(world, boards);
}

class InfoDialog : public ::testing::Test {
protected:
    InfoDialog() : s(std::make_unique<world::Session>()) {}

    // Loads the four-board world into a fresh session, lets `prepare` change the session and
    // the machine, then runs `command` with the keys; the script's end (which ends the
    // program) stops a dialog that is still open.
    template <typename Command>
    void run(const std::string& keys, Command command,
             const std::function<void(dialog_tests::WatchedMachine&)>& prepare = {}) {
        s = std::make_unique<world::Session>();
        testing_support::writeFile("FOUR.ZZT", fourBoardWorld());
        dialog_tests::WatchedMachine loader("");
        ASSERT_TRUE(world::loadWorld(loader, *s, "FOUR.ZZT"));
        m = std::make_unique<dialog_tests::WatchedMachine>(keys);
        if (prepare) prepare(*m);
        try {
            command(*m, *s);
        } catch (const platform::ProgramEnd&) {
        }
    }

    // What the user saw last: the visible page of the last pass.
    const platform::Page& lastSeen() const { return m->seen.back(); }

    testing_support::TempDir dir;
    std::unique_ptr<world::Session> s;
    std::unique_ptr<dialog_tests::WatchedMachine> m;
};

}  // namespace info_tests
