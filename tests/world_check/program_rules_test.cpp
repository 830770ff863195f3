// The check's reading of programs: a world with every valid form gives no finding, and a world
// with one fault planted gives exactly its finding, on its stat and line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>

#include "check_fixture.h"

namespace {

using namespace check_test;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Every form of the language that a working world uses, each in its valid shape.
const std::vector<Thing> EVERY_VALID_FORM = {
    {10, 5,
     "@Brass key\n"
     "#end\n"
     ":touch\n"
     "#ding1\n"
     ":ding1\n"
     "#if blocked w ding2\n"
     "#if not blocked e then give gems 1\n"
     "#if any red key then send guard:alarm\n"
     "#if alligned ?seek\n"
     "#if contact #send others:alarm\n"
     "#if energized /n/n\n"
     "#if gate brass:touch\n"
     "#try cw seek ding2\n"
     "#try opp flow\n"
     "#take gems 1 ding2\n"
     "#take ammo 1 #send all:alarm\n"
     "' quillan: ignore nothing-here\n"
     ":ding2\n"
     "#walk opp flow\n"
     "#put rndp n red boulder\n"
     "#put e ammo\n"
     "#change blue solid red solid\n"
     "#change gem normal\n"
     "#go rndne\n"
     "#char 2\n"
     "#cycle 3\n"
     "#play t cdef\n"
     "#play\n"
     "#play   c\n"
     "#set gate\n"
     "#clear gate\n"
     "#zap ding1\n"
     "#restore ding1\n"
     "#shoot seek\n"
     "#throwstar rndns\n"
     "#lock\n"
     "#unlock\n"
     "/n/s?e?w/i\n"
     "/cw opp n\n"
     "/w#play c\n"
     "$The shop\n"
     "!ding2;Choose me\n"
     "!-register;A help file of the game\n"
     "#others:restart\n"
     "#all:alarm\n"
     "#guard:alarm\n"
     "#send self:ding2\n"
     "#idle\n"
     "#end\n"
     ":shot\n"
     "#become purple normal\n"},
    {12, 5, "@guard\n#end\n:alarm\n#restart\n"},
    {13, 5, "#bind guard\n"},
    {14, 5, "", OBJECT, 0x0F, int16_t(-2)},  // bound in the file to the guard, game's stat 2
    {15, 5, "A scroll's text.\n#die\n", SCROLL},
};

// The forms lean on one another, so removing one line can bring a finding on another: "#if gate"
// needs a "#set gate" somewhere, and the guard's ":alarm" needs a message that reaches it. The
// comment that ignores "nothing-here" shows that a kind matching nothing is accepted without a
// finding of its own.
TEST(ProgramRules, AWorldWithEveryValidFormGivesNoFinding) {
    EXPECT_THAT(found(checkBytes(worldOf(EVERY_VALID_FORM))), IsEmpty());
}

// One planted fault: the things go on board 1 in order, so the first is stat 1, and the findings
// stand in the order the check returns them.
struct FaultCase {
    const char* name;
    std::vector<Thing> things;
    std::vector<Found> findings;
};

// GoogleTest finds this by argument lookup and shows the case's name when a test fails, instead of
// a dump of the struct's bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

// A second object for the cases about messages, with touch as its only label. It brings no finding
// of its own, though no message is sent to touch. It must stay above the table, which copies it
// while globals are being initialised in order.
const Thing GUARD = {20, 5, "@guard\n#end\n:touch\n#end\n"};

const FaultCase FAULTS[] = {
    {"a send to a label the object lacks",
     {{10, 5, "@a\n#send nosuch\n"}},
     {{E, "missing-label", 1, 1, 2}}},
    {"a send to a label the named object lacks",
     {{10, 5, "@a\n#send guard:nosuch\n"}, GUARD},
     {{E, "missing-label", 1, 1, 2}}},
    {"a send to all of a label no object has",
     {{10, 5, "@a\n#all:nosuch\n"}, GUARD},
     {{E, "missing-label", 1, 1, 2}}},
    {"a send to others of a label only the sender has",
     {{10, 5, "@a\n#send others:mine\n#end\n:mine\n"}, GUARD},
     {{E, "missing-label", 1, 1, 2}, {W, "unreachable-label", 1, 1, 4}}},
    {"a send to an object the board does not have",
     {{10, 5, "@a\n#send nobody:touch\n"}},
     {{E, "missing-target", 1, 1, 2}}},
    {"a shorthand send to an object the board does not have",
     {{10, 5, "@a\n#end\n#nobody:alarm\n"}, GUARD},
     {{E, "missing-target", 1, 1, 3}, {W, "unreachable-code", 1, 1, 3}}},
    {"the send after #if to a missing object",
     {{10, 5, "@a\n#if contact nobody:alarm\n"}},
     {{E, "missing-target", 1, 1, 2}}},
    {"the send after #take to a label the object lacks",
     {{10, 5, "@a\n#take gems 1 guard:poor\n"}, GUARD},
     {{E, "missing-label", 1, 1, 2}}},
    {"a #zap of a label the object lacks",
     {{10, 5, "@a\n#zap nosuch\n"}},
     {{E, "missing-label", 1, 1, 2}}},
    {"a #restore of a label the object lacks",
     {{10, 5, "@a\n#restore nosuch\n"}},
     {{E, "missing-label", 1, 1, 2}}},
    {"a choice of a label the object lacks",
     {{10, 5, "@a\n#end\n:touch\n!buy;Buy a torch\n"}},
     {{E, "missing-label", 1, 1, 4}}},
    {"a #bind to a name no object has",
     {{10, 5, "@a\n#bind nobody\n"}},
     {{E, "missing-bind", 1, 1, 2}}},
    {"a misspelt command", {{10, 5, "@a\n#wlak n\n"}}, {{E, "unknown-command", 1, 1, 2}}},
    {"a word after #try that is no command and no label",
     {{10, 5, "@a\n#try n stuck\n"}},
     {{E, "unknown-command", 1, 1, 2}}},
    {"a bad direction", {{10, 5, "@a\n#go up\n"}}, {{E, "bad-argument", 1, 1, 2}}},
    {"a bad direction in a movement", {{10, 5, "@a\n/n/x\n"}}, {{E, "bad-argument", 1, 1, 2}}},
    {"a bad element", {{10, 5, "@a\n#put n red dragon\n"}}, {{E, "bad-argument", 1, 1, 2}}},
    {"a bad item", {{10, 5, "@a\n#give coins 5\n"}}, {{E, "bad-argument", 1, 1, 2}}},
    {"a count that is no number",
     {{10, 5, "@a\n#give ammo five\n"}},
     {{E, "bad-argument", 1, 1, 2}}},
    {"a label no message reaches",
     {{10, 5, "@a\n#end\n:lonely\n#die\n"}},
     {{W, "unreachable-label", 1, 1, 3}}},
    {"code after #end that no label leads to",
     {{10, 5, "@a\n#end\nLost words.\n#die\n:touch\n#end\n"}},
     {{W, "unreachable-code", 1, 1, 3}}},
    {"#char 0", {{10, 5, "@a\n#char 0\n"}}, {{W, "char-out-of-range", 1, 1, 2}}},
    {"#char 256", {{10, 5, "@a\n#char 256\n"}}, {{W, "char-out-of-range", 1, 1, 2}}},
    {"#cycle 0", {{10, 5, "@a\n#cycle 0\n"}}, {{W, "cycle-out-of-range", 1, 1, 2}}},
    {"a flag tested and never set",
     {{10, 5, "@a\n#if open #die\n"}},
     {{W, "flag-never-set", 1, 1, 2}}},
    {"a flag set and never tested",
     {{10, 5, "@a\n#set open\n"}},
     {{W, "flag-never-tested", 1, 1, 2}}},
    {"eleven flags set",
     {{10, 5,
       "@a\n#set f1\n#set f2\n#set f3\n#set f4\n#set f5\n#set f6\n#set f7\n#set f8\n#set f9\n"
       "#set f10\n#set f11\n#if f1 #if f2 #if f3 #if f4 #if f5 #if f6 #die\n"
       "#if f7 #if f8 #if f9 #if f10 #if f11 #die\n"}},
     {{W, "too-many-flags", -1}}},
    {"a fault silenced by a comment in its program",
     {{10, 5, "@a\n' quillan: ignore missing-label, unreachable-code\n#send nosuch\n#end\nlost\n"}},
     {}},
    {"a comment silences its own object only",
     {{10, 5, "@a\n' quillan: ignore missing-label\n#send nosuch\n"},
      {11, 5, "@b\n#send nosuch\n"}},
     {{E, "missing-label", 1, 2, 2}}},
    {"a send to a label zapped in the file that #restore brings back",
     {{10, 5, "@a\n#end\n:touch\n#restore later\n#send later\n'later\n#die\n"}},
     {}},
    {"a send to a label zapped in the file that nothing restores",
     {{10, 5, "@a\n#send later\n'later\n#die\n"}},
     {{E, "missing-label", 1, 1, 2}}},
    {"a label on the first line, which the game never finds",
     {{10, 5, ":touch\n#send touch2\n:touch2\n"}},
     {}},
    {"a label on the first line sent to",
     {{10, 5, ":first\n#send first\n"}},
     {{E, "missing-label", 1, 1, 2}}},
};

class Faults : public ::testing::TestWithParam<FaultCase> {};

// The match is on number, order and every field, so an extra finding fails a case just as a
// missing one does. With an empty list it demands no findings.
TEST_P(Faults, GiveExactlyTheirFindings) {
    EXPECT_THAT(found(checkBytes(worldOf(GetParam().things))),
                ElementsAreArray(GetParam().findings));
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so the rest is
// dropped: "#char 256" becomes "char256". The names must still differ after that, so two cases
// that differ only in spaces or punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Programs, Faults, ::testing::ValuesIn(FAULTS), [](const auto& info) {
    std::string name;
    // The cast matters because isalnum is undefined for a negative char.
    for (const char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

// Checks the fields that the table's comparison leaves out: title, tile, text and message. The
// guard comes first so that the faulty object is stat 2, which tells a stat's number apart from a
// fixed 1.
TEST(ProgramRules, AFindingOnALineNamesItsStatTileLineAndText) {
    const auto findings = checkBytes(worldOf({GUARD, {33, 7, "@a\n#end\n:touch\n#wlak n\n"}}));
    // An assertion that stops the test, since the next line would read past the end of an empty
    // list.
    ASSERT_EQ(findings.size(), 1u);
    const world_check::Finding& f = findings[0];
    EXPECT_EQ(f.kind, "unknown-command");
    EXPECT_EQ(f.board, 1);
    EXPECT_EQ(f.title, "Start");
    EXPECT_EQ(std::pair(f.x, f.y), std::pair(33, 7));
    EXPECT_EQ(f.stat, 2) << "the player is stat 0";
    EXPECT_EQ(f.line, 4);
    EXPECT_EQ(f.text, "#wlak n");
    // Only the suggestion is matched, so the rest of the message can be reworded freely.
    EXPECT_THAT(f.message, ::testing::HasSubstr("did you mean #walk?"));
}

// A send is good if at least one receiver has the label. The first guard lacks alarm, but "@Guard
// of the gate" has it and answers to "guard" by its first word, whatever the case. The keeper has
// no open label itself and gets it from the watcher's program through "#bind". Both labels must
// also count as reached, or they would give warnings.
TEST(ProgramRules, MessagesReachEveryObjectOfTheNameAndTheObjectsBoundToIt) {
    // Only the copies bound to "guard" have the label, through the program they run.
    const std::vector<Thing> things = {
        {10, 5, "@caller\n#send guard:alarm\n#send keeper:open\n"},
        {11, 5, "@guard\n#end\n"},
        {12, 5, "@Guard of the gate\n#end\n:alarm\n#end\n"},
        {13, 5, "@keeper\n#bind watcher\n"},
        {14, 5, "@watcher\n#end\n:open\n#end\n"},
    };
    EXPECT_THAT(found(checkBytes(worldOf(things))), IsEmpty());
}

// The same program without the header's flag gives flag-never-set in the table above. The header
// has "OPEN" and the program "open", so this also covers matching without regard to case.
TEST(ProgramRules, FlagsSetInTheWorldsHeaderCountAsSet) {
    testing_support::WorldSpec spec;
    spec.flags[0] = "OPEN";
    const std::string world = worldOf(
        {boardWith("Title", {}), boardWith("Start", {{10, 5, "@a\n#if open #die\n"}})}, spec);
    EXPECT_THAT(found(checkBytes(world)), IsEmpty());
}

// The flag is set on board 1 as "Scepter" and tested on board 2 as "SCEPTER". Were flags kept by
// board or by exact spelling, the check would report one as never tested and the other as never
// set.
TEST(ProgramRules, FlagsAreOneAcrossBoardsAndCase) {
    const std::string world =
        worldOf({boardWith("Title", {}), boardWith("Start", {{10, 5, "@a\n#set Scepter\n"}}),
                 boardWith("Castle", {{10, 5, "@b\n#if SCEPTER #die\n"}})});
    // The one finding expected is about the boards, not the flag: nothing here leads to Castle, so
    // board 2 is unreachable. Found is spelled out because the matcher cannot deduce a type from
    // bare braces.
    EXPECT_THAT(found(checkBytes(world)), ElementsAreArray({Found{W, "unreachable-board", 2}}));
}

}  // namespace
