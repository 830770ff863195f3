// The records the page hands the editor: what each kind carries, and records that are not whole.
#include "platform/web/events/page_events.h"

#include <gtest/gtest.h>

#include <optional>

#include "../../mouse_description.h"

namespace {

using platform::PageEvent;
using platform::parsePageEvent;

TEST(PageEvents, AKeyCarriesItsPlaceMeaningAndModifiers) {
    // The modifiers are a sum of bits: 14 is 2 + 4 + 8, Ctrl, Alt and AltGraph, without the 1 of
    // Shift.
    const std::optional<PageEvent> event = parsePageEvent("key\tKeyQ\t@\t14");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, PageEvent::Kind::KEY);
    EXPECT_EQ(event->key.code, "KeyQ");
    EXPECT_EQ(event->key.key, "@");
    EXPECT_FALSE(event->key.shift);
    EXPECT_TRUE(event->key.ctrl);
    EXPECT_TRUE(event->key.alt);
    EXPECT_TRUE(event->key.altGraph);
}

TEST(PageEvents, PastedTextKeepsItsTabsAndLineEnds) {
    // Only the first tab separates fields. Whatever follows it is the text, down to the tab at the
    // very end.
    const std::optional<PageEvent> event = parsePageEvent("paste\tone\ttwo\r\nthree\t");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, PageEvent::Kind::PASTE);
    EXPECT_EQ(event->text, "one\ttwo\r\nthree\t");
}

TEST(PageEvents, AFileAddedCarriesItsName) {
    const std::optional<PageEvent> event = parsePageEvent("file\tTOWN.ZZT");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, PageEvent::Kind::FILE_ADDED);
    EXPECT_EQ(event->name, "TOWN.ZZT");
}

// The fields are action, button (0 left, 1 middle, 2 right), column, row, modifier bits and click
// count. Modifiers 6 are 2 + 4, Ctrl and Alt. Two clicks make a press double, but not a release,
// and a third click is a plain press again. The cell 300,40 is handed on as it came.
TEST(PageEvents, TheMouseCarriesItsActionButtonCellModifiersAndClicks) {
    const std::pair<const char*, const char*> cases[] = {
        {"mouse\tpress\t0\t10\t5\t0\t1", "press left 10,5"},
        {"mouse\tpress\t2\t80\t25\t1\t2", "press right 80,25+shift+double"},
        {"mouse\tpress\t0\t1\t1\t0\t3", "press left 1,1"},  // a triple click's third
        {"mouse\trelease\t1\t3\t4\t6\t2", "release middle 3,4+ctrl+alt"},
        {"mouse\tdrag\t0\t300\t40\t0\t0", "drag left 300,40"},  // the machine settles it
        {"mouse\tup\t0\t3\t4\t0\t0", "wheel up 3,4"},
        {"mouse\tdown\t0\t3\t4\t0\t0", "wheel down 3,4"},
    };
    for (const auto& [record, mouse] : cases) {
        const std::optional<PageEvent> event = parsePageEvent(record);
        ASSERT_TRUE(event) << record;
        EXPECT_EQ(event->kind, PageEvent::Kind::MOUSE) << record;
        // The description puts the whole event into one text, so a single comparison covers every
        // field.
        EXPECT_EQ(mouse_description::describeMouse(event->mouse), mouse) << record;
    }
}

class BrokenRecord : public ::testing::TestWithParam<const char*> {};

// A broken record must give an empty optional, not an event filled with defaults.
TEST_P(BrokenRecord, IsNoEvent) {
    EXPECT_FALSE(parsePageEvent(GetParam()));
}

// Among these are records with too few fields, modifiers that are empty, negative or followed by a
// letter, a kind in the wrong case, an unknown action, a button above 2 and a trailing tab, which
// makes one field too many.
INSTANTIATE_TEST_SUITE_P(
    Records, BrokenRecord,
    ::testing::Values("", "key", "key\tKeyA\ta", "key\tKeyA\ta\t", "key\tKeyA\ta\tshift",
                      "key\tKeyA\ta\t-1", "key\tKeyA\ta\t1x", "paste", "file", "mouse\t1\t2",
                      "Key\tKeyA\ta\t0", "mouse\tpress\t0\t1\t1\t0", "mouse\tclick\t0\t1\t1\t0\t1",
                      "mouse\tpress\t3\t1\t1\t0\t1", "mouse\tpress\t0\t-1\t1\t0\t1",
                      "mouse\tpress\t0\t1\tx\t0\t1", "mouse\tpress\t0\t1\t1\t0\t1\t"));

}  // namespace
