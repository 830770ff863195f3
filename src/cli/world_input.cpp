/*
 * Reads a world file into memory, has it parsed, and words what went wrong for messages. readWorld
 * accepts a file with damaged boards or an unread part and leaves both recorded in the result;
 * readWholeWorld builds on it and refuses the unread part. unreadPartText and damageReport turn
 * those records into sentences.
 */
#include "cli/world_input.h"

#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/host_paths.h"
#include "world/format/world_header.h"

namespace cli {

namespace {

// The most a world file can hold: the header and 201 records of the largest size. Bytes past
// that belong to no board, so a huge file costs no more than a world.
constexpr size_t LARGEST_WORLD =
    world::WORLD_HEADER_SIZE + world::MAX_BOARDS * (world::MAX_RECORD_SIZE + 2);

// Called after a read has failed, to find out why: each test rules out one cause, and the last
// line is what remains.
std::string unreadableFileReason(const std::string& path) {
    if (!platform::fileExists(path)) return "there is no such file";
    if (!platform::isRegularFile(path)) return "it is a folder or a device, not a file";
    return "it cannot be read";
}

}  // namespace

bool isWorldFile(const WorldInput& input, const std::string& hostPath) {
    // input.path is still as the user typed it, so it is resolved first; hostPath is taken as a
    // host path already.
    return platform::sameHostFile(hostPath, platform::resolveFileName(input.path));
}

std::string boardName(int board, const std::string& title) {
    std::string name = "board " + std::to_string(board);
    if (!title.empty()) name += " \"" + platform::cp437ToUtf8(title) + "\"";
    return name;
}

world::Parsed<world::DecodedBoard> WorldInput::decodeBoard(int index) const {
    // Decodes afresh on each call and keeps nothing, so a caller that needs the board twice should
    // hold on to the result.
    return world::decodeBoardRecord(parsed.records.at(static_cast<size_t>(index)));
}

platform::Result<WorldInput> readWorld(const std::string& path) {
    std::optional<platform::FilePart> file = platform::readFilePart(path, LARGEST_WORLD);
    if (!file)
        return platform::Failure{path + ": cannot read the world: " + unreadableFileReason(path)};
    WorldInput input;
    input.path = path;
    // The bytes must be in their final place before parsing, since the parsed records point into
    // them. Behind the unique_ptr the string stays put when the WorldInput is moved out; a plain
    // string member could take a short text's characters to a new address.
    input.bytes = std::make_unique<std::string>(std::move(file->bytes));
    // The file's own length goes in beside the bytes, as no more than LARGEST_WORLD of them were
    // asked for.
    world::Parsed<world::ParsedWorld> parsed =
        world::parseWorldFile(*input.bytes, path, static_cast<size_t>(file->length));
    if (!parsed) return platform::Failure{path + ": cannot read the world: " + parsed.error().what};
    input.parsed = std::move(*parsed);
    return input;
}

platform::Result<versioning::WorldContent> readWholeWorld(const std::string& path) {
    const platform::Result<WorldInput> input = readWorld(path);
    if (!input) return input.error();
    // Only an unread part is refused here; damaged boards pass.
    if (input->parsed.unread)
        return platform::Failure{
            path + ": cannot read the world whole: " + unreadPartText(*input->parsed.unread)};
    return versioning::contentOf(input->parsed);
}

std::string unreadPartText(const world::UnreadPart& unread) {
    // Used by the cases that tell of surplus bytes, and alone for a reason the switch does not
    // know: length 12 at offset 600 gives "12 bytes from offset 600 are not read".
    std::string bytes = std::to_string(unread.length) + " bytes from offset " +
                        std::to_string(unread.offset) + " are not read";
    switch (unread.reason) {
        case world::UnreadPart::CUT_BOARD:
            return "the file ends inside " + boardName(unread.board, unread.title) +
                   ": it and the boards after it are not read";
        case world::UnreadPart::MISSING_BOARDS:
            return "the file ends before board " + std::to_string(unread.board) +
                   ", which its header counts: the boards from there on are missing";
        case world::UnreadPart::UNREADABLE_SIZE:
            return "the size of " + boardName(unread.board, unread.title) +
                   " is negative: it and the boards after it are not read";
        case world::UnreadPart::TOO_MANY_BOARDS:
            return "its header counts more than the 201 boards a world holds: " + bytes;
        case world::UnreadPart::EXTRA_BYTES: return "bytes follow its last board: " + bytes;
    }
    return bytes;
}

std::vector<std::string> damageReport(const WorldInput& input) {
    std::vector<std::string> report;
    // Takes the damage found while parsing, so no board is decoded again.
    for (const world::DamagedBoard& board : input.parsed.damaged)
        report.push_back(boardName(board.board, board.title) +
                         " cannot be read: " + board.error.what);
    if (input.parsed.unread) report.push_back(unreadPartText(*input.parsed.unread));
    return report;
}

}  // namespace cli
