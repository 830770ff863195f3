// The text form's values: every byte has one way of being written, and reads back as itself.
#include "versioning/text_values.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace versioning;

std::string everyByte() {
    std::string bytes;
    // The counter is an int because a counter of one byte would wrap round before it reached 256.
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

TEST(TextValues, EveryByteReadsBackAsItself) {
    const std::string bytes = everyByte();
    EXPECT_EQ(bytesOfGlyphText(glyphText(bytes)), bytes);
    const std::string quoted = inQuotes(bytes);  // the reader holds a view of its text
    ValueReader quotedText(quoted);
    EXPECT_EQ(quotedText.quotedText(), bytes);
    // Being at the end shows that the closing quote was read too and that no quote among the bytes
    // ended the value early.
    EXPECT_TRUE(quotedText.atEnd());
    const std::string notation = byteNotation(bytes);
    ValueReader notationReader(notation);
    EXPECT_EQ(notationReader.bytes(), bytes);
}

TEST(TextValues, BytesAreWrittenAsRepeatsTextsAndPairs) {
    // The second case gives its length, 1 + 6 + 4 = 11, because a string built from the literal
    // alone would stop at the first zero byte.
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {std::string(14, '\0'), "00*14"},
        {std::string("\x04TOWN02\0\0\0\0", 11), "04 \"TOWN02\" 00*4"},
        {":)", "3A 29"},
        {"ab\"cd", "61 62 22 63 64"},
        {"", "\"\""},
        {"  x    ", "\"  x\" 20*4"},
    };
    // Two printable characters stay pairs, while three go in quotes. A run of four blanks becomes
    // "20*4", so the quoted text before it ends at the "x". No bytes at all are an empty pair of
    // quotes, so the value is still there to be read.
    for (const auto& c : cases) {
        EXPECT_EQ(byteNotation(c.bytes), c.text);
        ValueReader reader(c.text);
        EXPECT_EQ(reader.bytes(), c.bytes) << c.text;
    }
}

TEST(TextValues, WhatIsNoValueIsRefused) {
    for (const char* text : {"0", "0G", "123", "00*", "00*0", "\"open", "\"a\\b\"", "xyz"}) {
        ValueReader reader(text);
        EXPECT_FALSE(reader.bytes()) << text;
    }
    for (const char* text : {"\"no end", "plain", "\"tab\t\""}) {
        ValueReader reader(text);
        EXPECT_FALSE(reader.quotedText()) << text;
    }
    const struct {
        const char* text;
        long min, max;
    } numbers[] = {{"256", 0, 255}, {"-1", 0, 255}, {"12x", 0, 255}, {"", 0, 255}, {"- 1", -5, 5}};
    // 256 and -1 lie just outside the range. "- 1" is refused for the blank after its sign, as -1
    // itself would fit between -5 and 5.
    for (const auto& n : numbers) {
        ValueReader reader(n.text);
        EXPECT_FALSE(reader.number(n.min, n.max)) << n.text;
    }
    EXPECT_FALSE(bytesOfGlyphText("a\tb")) << "a tab shows no byte";
}

}  // namespace
