/*
 * Builds the text of the message boxes shown when a world or board cannot be opened, is opened
 * only in part, or cannot be written. The public functions put together whole sentences as
 * paragraphs and pass them through messageLines, which wraps them to the box width. Small helpers
 * name a board, choose singular or plural and explain why part of a file went unread. Nothing here
 * draws on the screen or changes the world; callers such as loadWorld show the returned lines.
 */
#include "world/world_messages.h"

#include <algorithm>

#include "dialogs/message_box.h"

namespace world {

namespace {

constexpr const char* PRESS_ANY_KEY = "Press any key.";
// The most damaged boards named one by one; openedWorldMessage goes below this when the text is
// too tall for the box.
constexpr size_t LISTED_DAMAGED_BOARDS = 3;
constexpr size_t MESSAGE_LINES = 14;  // what the box holds between row 10 and the screen's end

// Starts in lower case so that it can stand inside a sentence, as in: board 3, "Cave". Where it
// opens a sentence, the caller passes it through capitalised.
std::string boardName(int board, const std::string& title) {
    std::string name = "board " + std::to_string(board);
    if (!title.empty()) name += ", \"" + title + "\"";
    return name;
}

// The board's name as the subject of a sentence: a title in it is set off by commas.
std::string boardSubject(int board, const std::string& title) {
    return boardName(board, title) + (title.empty() ? "" : ",");
}

std::string capitalised(std::string text) {
    // Only a to z is raised, so text that starts with a digit or a capital comes back as it was.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 32);
    return text;
}

// The verb is part of the result so that it agrees with the number of boards: "board 9 is", but
// "boards 7 to 9 are".
std::string boardRange(int first, int last) {
    if (first == last) return "board " + std::to_string(first) + " is";
    return "boards " + std::to_string(first) + " to " + std::to_string(last) + " are";
}

std::string unreadSentence(const UnreadPart& unread, int declaredBoards) {
    // Boards are numbered from 0, so a file that declares 10 boards and is cut inside board 7
    // gives "boards 7 to 9 are missing".
    const int lastDeclared = declaredBoards - 1;
    switch (unread.reason) {
        case UnreadPart::CUT_BOARD:
            return "The file ends inside " + boardName(unread.board, unread.title) + ", so " +
                   boardRange(unread.board, lastDeclared) + " missing.";
        case UnreadPart::MISSING_BOARDS:
            // Here unread.board is the first board that is not there, so the last one present is
            // the number before it.
            return "The file ends after board " + std::to_string(unread.board - 1) +
                   " although it counts " + std::to_string(declaredBoards) + " boards, so " +
                   boardRange(unread.board, lastDeclared) + " missing.";
        case UnreadPart::UNREADABLE_SIZE:
            return "The size of " + boardSubject(unread.board, unread.title) + " is negative, so " +
                   boardRange(unread.board, lastDeclared) + " missing.";
        // Numbering from 0 makes MAX_BOARDS itself the first number that does not fit: with 205
        // declared, boards 201 to 204 are missing. The 201 in the sentence is plain text and must
        // be changed together with the constant.
        case UnreadPart::TOO_MANY_BOARDS:
            return "It counts " + std::to_string(declaredBoards) +
                   " boards, more than the 201 a world holds, so " +
                   boardRange(MAX_BOARDS, lastDeclared) + " missing.";
        case UnreadPart::EXTRA_BYTES:
            return "It holds " + std::to_string(unread.length) +
                   " bytes after its last board, board " + std::to_string(unread.board - 1) +
                   ", which belong to no board.";
    }
    // Each case above returns, so this is reached only by a reason that has no case.
    return {};
}

std::string damagedSentence(const DamagedBoard& damaged) {
    return capitalised(boardName(damaged.board, damaged.title)) + ": " + damaged.error.what +
           " (byte " + std::to_string(damaged.error.offset) + ").";
}

// The first `listed` damaged boards by name and reason, the others counted.
void appendDamagedBoards(const ParsedWorld& parsed, size_t listed,
                         std::vector<std::string>& paragraphs) {
    const size_t count = parsed.damaged.size();
    // `listed` must not exceed the number of damaged boards, since the index is not checked here;
    // openedWorldMessage sees to that with std::min.
    for (size_t i = 0; i < listed; ++i) paragraphs.push_back(damagedSentence(parsed.damaged[i]));
    // With 5 damaged boards and 3 listed, the rest become "And 2 more damaged boards."; with none
    // listed, the total is given instead.
    if (listed > 0 && count > listed)
        paragraphs.push_back("And " + std::to_string(count - listed) + " more damaged boards.");
    if (listed == 0) paragraphs.push_back(std::to_string(count) + " boards are damaged.");
    paragraphs.push_back(count == 1 ? "It is kept as it was and saved back unchanged, but it "
                                      "cannot be opened."
                                    : "They are kept as they were and saved back unchanged, but "
                                      "they cannot be opened.");
    const int start = parsed.world.startingBoard;
    // The two range tests must come first, because they guard the index into the board list.
    if (start >= 0 && start < parsed.world.boardCount && parsed.world.boards[start].damaged)
        paragraphs.push_back("The starting board is damaged: board " +
                             std::to_string(parsed.world.currentBoard) + " was opened.");
}

}  // namespace

std::vector<std::string> messageLines(const std::vector<std::string>& paragraphs) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) {
        const std::vector<std::string> wrapped = dialogs::wrappedLines(paragraph, MESSAGE_WIDTH);
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    return lines;
}

// `why` is a bare clause such as "it cannot be read"; the capital and the full stop are added
// here.
std::vector<std::string> refusedFileMessage(const std::string& fileName, const std::string& why) {
    return messageLines({"Could not open " + fileName + ":", capitalised(why) + ".",
                         "The file was left as it was.", PRESS_ANY_KEY});
}

std::vector<std::string> openedWorldMessage(const std::string& fileName, const ParsedWorld& parsed,
                                            const std::string& openedAs) {
    // An empty result tells loadWorld that there is no box to show.
    if (parsed.isWhole() && parsed.damaged.empty()) return {};
    // Fewer damaged boards are named until the message fits the box.
    size_t listed = std::min(parsed.damaged.size(), LISTED_DAMAGED_BOARDS);
    // The text is built afresh on each pass, because its height is known only after wrapping. With
    // `listed` starting at 3 at most, there are no more than four passes.
    for (;;) {
        std::vector<std::string> paragraphs;
        if (!parsed.isWhole()) {
            paragraphs.push_back(fileName + " was opened only in part.");
            paragraphs.push_back(unreadSentence(*parsed.unread, parsed.declaredBoards));
        } else {
            paragraphs.push_back(fileName + (parsed.damaged.size() == 1
                                                 ? " has a damaged board."
                                                 : " has " + std::to_string(parsed.damaged.size()) +
                                                       " damaged boards."));
        }
        if (!parsed.damaged.empty()) appendDamagedBoards(parsed, listed, paragraphs);
        if (!parsed.isWhole())
            paragraphs.push_back("It is open as " + openedAs +
                                 ", so that saving cannot replace the file. Keep the original "
                                 "file.");
        paragraphs.push_back(PRESS_ANY_KEY);
        std::vector<std::string> lines = messageLines(paragraphs);
        // At zero listed boards the message is returned whatever its height. Testing this before
        // the decrement also keeps the unsigned `listed` from wrapping round.
        if (lines.size() <= MESSAGE_LINES || listed == 0) return lines;
        --listed;
    }
}

std::vector<std::string> damagedBoardMessage(int board, const std::string& title,
                                             const FormatError& error) {
    return messageLines(
        {capitalised(boardSubject(board, title)) + " is damaged:",
         capitalised(error.what) + " (byte " + std::to_string(error.offset) + " of the board).",
         "It is kept as it was and saved back unchanged, but it cannot be opened.", PRESS_ANY_KEY});
}

// `refusal` is already broken into lines, so only the added sentence is wrapped here.
std::vector<std::string> refusedForNewWorldMessage(std::vector<std::string> refusal,
                                                   const std::string& newName) {
    const std::vector<std::string> sentence = messageLines({"A new world is open as " + newName +
                                                            ", so that saving cannot replace "
                                                            "the file."});
    // Before the closing "Press any key."
    const auto at = refusal.empty() ? refusal.end() : refusal.end() - 1;
    // The last line of `refusal` stays last: after four lines, the sentence goes in at index 3.
    // This relies on the closing line being short enough never to wrap. An empty refusal yields
    // just the sentence.
    refusal.insert(at, sentence.begin(), sentence.end());
    return refusal;
}

std::vector<std::string> newWorldMessage(const std::string& fileName) {
    return messageLines({fileName + " does not exist yet:", "it will be created when you save."});
}

// Unlike in refusedFileMessage, `why` is not capitalised, so it must come ready to start a
// sentence and without its full stop; `heading` brings its own colon.
std::vector<std::string> writeFailedMessage(const std::string& heading, const std::string& why) {
    return messageLines({heading, why + ".", "Nothing was changed.", PRESS_ANY_KEY});
}

}  // namespace world
