/*
 * Runs tables of command lines through the two steps of form matching and compares the results as
 * text. normaliseCommand replaces words by one-byte class marks, and matchCommand takes that
 * normalised string, not the raw command, and gives the form it fits or nothing. Since the marks
 * are not readable, both results pass through readable before they are compared. isNumber, the
 * test for a number token, has a table of its own.
 */
#include "program_editor/language/command_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace program_editor;

// Marks written as their class names, so that a failure reads like the forms.
std::string readable(const std::string& normalised) {
    static const std::pair<char, const char*> names[] = {
        {COLOUR_MARK, "{colour}"}, {ELEMENT_MARK, "{element}"}, {WORD_MARK, "{word}"},
        {NUMBER_MARK, "{number}"}, {ITEM_MARK, "{item}"},       {DIRECTION_MARK, "{direction}"},
        {REST_MARK, "{rest}"},
    };
    std::string text;
    for (const char c : normalised) {
        // A character that is no mark finds no entry and is copied as it stands, so plain words,
        // spaces and foreign bytes show up unchanged in a failure.
        const auto named = std::find_if(std::begin(names), std::end(names),
                                        [c](const auto& name) { return name.first == c; });
        text += named == std::end(names) ? std::string(1, c) : named->second;
    }
    return text;
}

TEST(CommandForms, TheNumberTestTakesOnlyCanonicalIntegers) {
    // Canonical means one spelling per value: no plus sign, no leading zero, no "-0". Size is no
    // criterion, as fifteen digits still pass.
    const struct {
        const char* token;
        bool number;
    } cases[] = {
        {"5", true},   {"0", true},    {"-12", true},  {"32767", true}, {"123456789012345", true},
        {"05", false}, {"+5", false},  {"5a", false},  {"abc", false},  {"-", false},
        {"-0", false}, {"1.5", false}, {"1e3", false}, {"--1", false},  {"00", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isNumber(c.token), c.number) << c.token;
}

TEST(CommandForms, NormalisingMarksTheFirstOccurrenceOfEachClassWordThenTheOtherWords) {
    // "First occurrence" counts per word, not per class: in "#change red gem red key" both gem and
    // key become elements, while the second red finds its colour mark used and falls to a plain
    // word. Ammo is both an item and an element, so a repeated ammo gives first the one, then the
    // other.
    const struct {
        const char* command;
        const char* normalised;
    } cases[] = {
        {"#give ammo 5", "#give {item} {number}"},
        {"#GIVE AMMO 5", "#give {item} {number}"},
        {"#put n ammo", "#put {direction} {item}"},  // items before elements
        {"#change red gem red key", "#change {colour} {element} {word} {element}"},
        {"#change ammo ammo", "#change {item} {element}"},
        {"#put n n", "#put {direction} {word}"},
        {"#go cw n", "#go {word} {direction}"},
        {"#if not any blocked then", "#if not any blocked then"},
        {"#give  ammo 5", "#give  {item} {number}"},  // the empty token stays
        {"#end   ", "#end"},
        {"#if x then give ammo 5", "#if {word} then {word} {item} {number}"},
        {"#send \x82xyz", "#send {word}xyz"},  // a token that begins with a mark stays
        {"#send \x86xyz", "#send {word}"},     // the rest mark only alone
        {"#", "#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readable(normaliseCommand(c.command)), c.normalised) << c.command;
}

TEST(CommandForms, TheFirstFormThatTakesTheCommandWins) {
    // Order matters where forms overlap: "#if x then y" would also fit "#if {word} {rest}", but
    // the form with "then" comes first. The rest may be empty, as in "#try n", yet the word before
    // it may not, so "#try" alone fits nothing.
    const struct {
        const char* command;
        const char* matched;  // nullptr: no form takes it
    } cases[] = {
        {"#if x then y", "#if {word} then {rest}"},
        {"#if x y", "#if {word} {rest}"},
        {"#if x then", "#if {word} then {rest}"},
        {"#if x", "#if {word} {rest}"},
        {"#try n", "#try {direction} {rest}"},
        {"#take gems 5", "#take {item} {number} {rest}"},
        {"#take gems 5 #die", "#take {item} {number} {rest}"},
        {"#if blocked n #shoot s", "#if blocked {direction} {rest}"},
        {"#if not blocked n then x", "#if not blocked {direction} then {rest}"},
        {"#zap 2", "#zap {number}"},
        {"#zap x", "#zap {word}"},
        {"#end", "#end"},
        {"#give ammo five", nullptr},
        {"#put n ammo", nullptr},
        {"#if", nullptr},
        {"#try", nullptr},
        {"#", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> matched = matchCommand(normaliseCommand(c.command));
        // The value_or fallbacks keep a wrong result a plain test failure: calling value() on an
        // empty optional would throw and end the test before the remaining rows ran.
        if (c.matched == nullptr)
            EXPECT_FALSE(matched) << c.command << " matched " << readable(matched.value_or(""));
        else
            EXPECT_EQ(readable(matched.value_or("(none)")), c.matched) << c.command;
    }
}

}  // namespace
