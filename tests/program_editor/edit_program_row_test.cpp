// The stat editor's "Edit program" row opens the program editor on the stat's record and stores
// what it gives back.
#include <gtest/gtest.h>

#include <string>

#include "support/headless_fixture.h"
#include "support/world_builder.h"
#include "tools/stat_editor.h"
#include "world/session/session.h"

namespace {

constexpr int X = 10, Y = 5;

struct ObjectSession {
    world::Session s;
    int slot = 0;

    explicit ObjectSession(const std::string& program) {
        world::newWorld(s.world, s.board);
        const int cell = world::tileIndex(X, Y);
        s.board.element[cell] = world::OBJECT;
        slot = world::attachStatAt(s.board, cell, X, Y, testing_support::statRecord(X, Y, program));
        s.editor.x = X;
        s.editor.y = Y;
    }
    const world::StatRecord& record() const { return *s.board.stats[slot]; }
    music::MusicTesterState music;
};

TEST(EditProgramRow, StoresTheEditedProgramInTheStatsSlot) {
    ObjectSession o("@guard\r");
    auto m = testing_support::machineWithKeys("<Enter><End><Enter>#end<Esc>");
    tools::editStat(m, o.s, o.music);
    EXPECT_EQ(o.record(), testing_support::statRecord(X, Y, "@guard\r#end\r"));
}

TEST(EditProgramRow, GivesTheEditorTheRoomLeftOnTheBoard) {
    // Two programs fill the board's record all but a few bytes: the object cannot grow past it.
    ObjectSession o("@guard\r");
    const std::string big(16000, '\r');
    for (int x = 1; x <= 2; ++x) {
        const int cell = world::tileIndex(x, 20);
        o.s.board.element[cell] = world::OBJECT;
        world::attachStatAt(o.s.board, cell, x, 20, testing_support::statRecord(x, 20, big));
    }
    auto m =
        testing_support::machineWithKeys("<Enter>" + std::string(1000, 'x') + "<Esc><Space><Esc>");
    tools::editStat(m, o.s, o.music);
    EXPECT_EQ(o.record(), testing_support::statRecord(X, Y, "@guard\r"));
}

}  // namespace
