// The records the page hands the editor: what each kind carries, and records that are not whole.
#include "platform/web/events/page_events.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::PageEvent;
using platform::parsePageEvent;

TEST(PageEvents, AKeyCarriesItsPlaceMeaningAndModifiers) {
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

class BrokenRecord : public ::testing::TestWithParam<const char*> {};

TEST_P(BrokenRecord, IsNoEvent) {
    EXPECT_FALSE(parsePageEvent(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Records, BrokenRecord,
                         ::testing::Values("", "key", "key\tKeyA\ta", "key\tKeyA\ta\t",
                                           "key\tKeyA\ta\tshift", "key\tKeyA\ta\t-1",
                                           "key\tKeyA\ta\t1x", "paste", "file", "mouse\t1\t2",
                                           "Key\tKeyA\ta\t0"));

}  // namespace
