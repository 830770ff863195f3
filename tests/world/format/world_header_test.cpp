/*
 * Checks the world header in both directions: bytes built from a WorldSpec are decoded into a
 * World, and a World is encoded and compared at fixed byte offsets. Text fields are a length byte
 * followed by padded characters, and the font name has rules of its own that reader and writer
 * must share. The round trips tie the two halves together, so a change to an offset or a padding
 * byte on one side needs the same change on the other.
 */
#include "world/format/world_header.h"

#include <gtest/gtest.h>

#include "support/world_builder.h"

namespace {

using namespace world;
using testing_support::wordAt;
using testing_support::worldFile;
using testing_support::WorldSpec;

TEST(WorldHeaderReading, TakesEveryHeaderField) {
    // The numbers differ from field to field, so two swapped fields fail. Negative gems and a key
    // of 255 check that words are signed while key bytes are not.
    WorldSpec spec;
    spec.ammo = 12;
    spec.gems = -4;
    spec.keys = {1, 0, 1, 0, 0, 0, 255};
    spec.health = 300;
    spec.startingBoard = 1;
    spec.torches = 3;
    spec.torchCycles = 200;
    spec.energizerCycles = 75;
    spec.score = 32000;
    spec.name = "Castle";
    spec.flags[0] = "OPENED";
    spec.flags[9] = "LAST";
    spec.timePassed = 1234;
    spec.savegameFlag = 1;
    const std::string bytes = worldFile(spec, {std::string(600, '\0'), std::string(10, '\0')});

    World w;
    decodeWorldHeader(bytes, w);
    EXPECT_EQ(w.boardCount, 2);
    EXPECT_EQ(w.ammo, 12);
    EXPECT_EQ(w.gems, -4);
    EXPECT_EQ(w.keys, (std::array<uint8_t, 7>{1, 0, 1, 0, 0, 0, 255}));
    EXPECT_EQ(w.health, 300);
    EXPECT_EQ(w.startingBoard, 1);
    EXPECT_EQ(w.torches, 3);
    EXPECT_EQ(w.torchCycles, 200);
    EXPECT_EQ(w.energizerCycles, 75);
    EXPECT_EQ(w.score, 32000);
    EXPECT_EQ(w.name, "Castle");
    EXPECT_EQ(w.flags[0], "OPENED");
    EXPECT_EQ(w.flags[1], "");
    EXPECT_EQ(w.flags[9], "LAST");
    EXPECT_EQ(w.timePassed, 1234);
    EXPECT_EQ(w.savegameFlag, 1);
    // The spec sets no font field, so the name must come out empty.
    EXPECT_EQ(w.fontFileName, "");
}

TEST(WorldHeaderReading, TextsAreCutToTheirFields) {
    std::string bytes = worldFile(WorldSpec{}, {std::string(600, '\0')});
    bytes[29] = 40;  // world name length byte claims more than its 20 characters
    World w;
    decodeWorldHeader(bytes, w);
    // The length byte decides where the text ends, cut to the field's 20 characters. The padding
    // after TEST therefore counts as part of the name here.
    EXPECT_EQ(w.name.size(), 20u);
    EXPECT_EQ(w.name.substr(0, 4), "TEST");
}

TEST(WorldHeaderReading, OnlyFilesBeginningWith255255AndLongerThan512Bytes) {
    const std::string world = worldFile(WorldSpec{}, {std::string(10, '\0')});
    EXPECT_TRUE(looksLikeWorldFile(world));
    EXPECT_FALSE(looksLikeWorldFile(world.substr(0, 512))) << "exactly 512 bytes";
    // The length limit is strict: 512 bytes are refused and 513 are enough.
    EXPECT_TRUE(looksLikeWorldFile(world.substr(0, 513)));
    std::string superWorld = world;
    superWorld[1] = static_cast<char>(254);
    EXPECT_FALSE(looksLikeWorldFile(superWorld));
    EXPECT_FALSE(looksLikeWorldFile(""));
}

// The byte after the field belongs to each case because it decides whether a name of twelve
// characters, which has no room for a byte 0, counts.
struct FontFieldCase {
    const char* name;
    std::string field;  // the 12-byte field and the byte after it
    std::string expected;
};

TEST(WorldHeaderReading, FontFileNameField) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes inside the literals; a plain character pointer would end
    // at the first one. A control byte, a blank or a byte above 127 before the end drops the whole
    // name instead of shortening it.
    const FontFieldCase cases[] = {
        {"name ended by byte 0", "FONT.COM\0\0\0\0S"s, "FONT.COM"},
        {"first byte 0", "\0FONT.COM\0\0\0S"s, ""},
        {"twelve characters, no byte 0", "ABCDEFGH.COMS"s, "ABCDEFGH.COM"},
        {"twelve characters, byte 0 after", "ABCDEFGH.COM\0"s, "ABCDEFGH.COM"},
        {"control byte", "FO\x01NT.COM\0\0\0\0S"s, ""},
        {"blank", "FO NT.COM\0\0\0S"s, ""},
        {"byte above 127", "F\x80NT.COM\0\0\0\0S"s, ""},
        {"anything after byte 0 is not read", "FONT.COM\0\x01  S"s, "FONT.COM"},
        {"twelve characters, blank after", "ABCDEFGH.COM "s, ""},
    };
    for (const FontFieldCase& c : cases) EXPECT_EQ(fontFileNameOf(c.field), c.expected) << c.name;
}

// The cases above call fontFileNameOf directly; going through the whole header pins where the
// field lies.
TEST(WorldHeaderReading, FontFileNameComesFromOffset267) {
    WorldSpec spec;
    spec.fontField = "MYFONT.COM";
    World w;
    decodeWorldHeader(worldFile(spec, {std::string(10, '\0')}), w);
    EXPECT_EQ(w.fontFileName, "MYFONT.COM");
}

// headerAsRead is left unset, so the encoder has no earlier bytes to keep and must supply the
// fixed values and padding itself.
World sampleWorld() {
    World w;
    w.boardCount = 3;
    w.ammo = 5;
    w.keys = {0, 1, 0, 0, 0, 0, 1};
    w.health = 99;
    w.startingBoard = 2;
    w.score = -7;
    w.name = "Sample";
    w.flags[3] = "FLAG";
    w.timePassed = 77;
    w.savegameFlag = 0;
    w.fontFileName = "WORLD.COM";
    return w;
}

TEST(WorldHeaderWriting, WritesTheFixedValuesAndPadding) {
    const std::string header = encodeWorldHeader(sampleWorld());
    ASSERT_EQ(header.size(), WORLD_HEADER_SIZE);
    EXPECT_EQ(header.substr(0, 2), "\xFF\xFF");
    // Three boards are stored as 2, the number of the last board.
    EXPECT_EQ(wordAt(header, 2), 2) << "board count − 1";
    EXPECT_EQ(header.substr(25, 2), ":)");
    EXPECT_EQ(header.substr(262, 2), "42");
    EXPECT_EQ(header.substr(265, 2), std::string(2, '\0'));
    EXPECT_EQ(header[29], 6);
    EXPECT_EQ(header.substr(30, 20), "Sample" + std::string(14, ' '));
    // Flags take 21 bytes each from offset 50: a length byte and 20 characters. Flag 3 starts at
    // 50 + 3 * 21 = 113. The literal is split after \x04 because the F of FLAG would otherwise be
    // read as another hex digit.
    EXPECT_EQ(header.substr(50 + 3 * 21, 21),
              "\x04"
              "FLAG" +
                  std::string(16, ' '));
    EXPECT_EQ(header.substr(50, 21), std::string(1, '\0') + std::string(20, ' '));
    // The font field is filled up with zeros, not blanks, since the reader refuses a name with a
    // blank in it.
    EXPECT_EQ(header.substr(267, 12), "WORLD.COM" + std::string(3, '\0'));
    // A blank at 279 would make the reader drop a font name that fills all twelve bytes.
    EXPECT_NE(header[279], ' ') << "a signature begins at 279";
    EXPECT_EQ(header.back(), ' ') << "the signature area is padded with blanks";
}

TEST(WorldHeaderWriting, EmptyFontNameIsTwelveZeroBytes) {
    World w = sampleWorld();
    w.fontFileName = "";
    const std::string header = encodeWorldHeader(w);
    EXPECT_EQ(header.substr(267, 12), std::string(12, '\0'));
}

TEST(WorldHeaderWriting, FontNameFieldRules) {
    World w = sampleWorld();
    w.fontFileName = "FONT.COM   ";
    EXPECT_EQ(encodeWorldHeader(w).substr(267, 12), "FONT.COM" + std::string(4, '\0'))
        << "trailing blanks removed";
    w.fontFileName = "ABCDEFGH.COM";
    const std::string header = encodeWorldHeader(w);
    EXPECT_EQ(header.substr(267, 12), "ABCDEFGH.COM") << "no byte 0 after twelve characters";
    World back;
    decodeWorldHeader(header + "x", back);
    EXPECT_EQ(back.fontFileName, "ABCDEFGH.COM") << "the signature's first byte keeps it readable";
}

TEST(WorldHeaderWriting, ReadsBackAsWritten) {
    const World w = sampleWorld();
    World back;
    decodeWorldHeader(encodeWorldHeader(w) + "x", back);
    EXPECT_EQ(back.boardCount, w.boardCount);
    EXPECT_EQ(back.ammo, w.ammo);
    EXPECT_EQ(back.keys, w.keys);
    EXPECT_EQ(back.health, w.health);
    EXPECT_EQ(back.startingBoard, w.startingBoard);
    EXPECT_EQ(back.score, w.score);
    EXPECT_EQ(back.name, w.name);
    EXPECT_EQ(back.flags, w.flags);
    EXPECT_EQ(back.timePassed, w.timePassed);
    EXPECT_EQ(back.fontFileName, w.fontFileName);
}

TEST(WorldHeaderWriting, TextsLongerThanTheirFieldsAreCut) {
    World w = sampleWorld();
    w.name = std::string(25, 'N');
    w.flags[0] = std::string(30, 'F');
    const std::string header = encodeWorldHeader(w);
    ASSERT_EQ(header.size(), WORLD_HEADER_SIZE);
    // The length byte is cut along with the text. If it still said 25, a reader would be told of
    // characters the field does not hold.
    EXPECT_EQ(header[29], 20);
    EXPECT_EQ(header.substr(30, 20), std::string(20, 'N'));
    EXPECT_EQ(header[50], 20);
    // Flag 1 starts at 50 + 21 = 71 and is empty, so its length byte is 0. An uncut flag 0 would
    // have run over it.
    EXPECT_EQ(header[71], 0) << "the next flag starts where it should";
}

TEST(WorldNameFromFileName, IsTheFileNameWithoutItsLastFourCharacters) {
    // The folder is dropped up to the last slash of either kind, then four characters from the end
    // whatever they are, and the rest is cut to 20: the 25 letters before .ZZT stop at T. A name
    // of fewer than four characters gives an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"TOWN.ZZT", "TOWN"},
        {"~$TEST$~.ZZT", "~$TEST$~"},
        {"WORLDS\\TOWN.ZZT", "TOWN"},
        {"/home/me/town.zzt", "town"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY.ZZT", "ABCDEFGHIJKLMNOPQRST"},
        {".ZZT", ""},
        {"ZZ", ""},
    };
    for (const auto& [fileName, name] : cases)
        EXPECT_EQ(worldNameFromFileName(fileName), name) << fileName;
}

}  // namespace
