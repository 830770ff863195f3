/*
 * Turns a world that has been read into the structure the world check works on. The header values
 * are copied first, then the boards are decoded one by one.
 */
#include "cli/check_input.h"

namespace cli {

world_check::WorldToCheck checkInputOf(const WorldInput& input) {
    const world::World& world = input.world();
    world_check::WorldToCheck check;
    check.startingBoard = world.startingBoard;
    check.flags = world.flags;
    check.declaredBoards = input.parsed.declaredBoards;
    if (input.parsed.unread) check.unread = unreadPartText(*input.parsed.unread);
    for (int index = 0; index < world.boardCount; ++index) {
        // A damaged board still gets its entry, with the reason in place of the decoded board, so
        // the position in check.boards stays equal to the board's number.
        world_check::BoardToCheck& board = check.boards.emplace_back();
        board.title = world.boards[static_cast<size_t>(index)].title;
        board.recordSize = world.boards[static_cast<size_t>(index)].recordSize;
        world::Parsed<world::DecodedBoard> decoded = input.decodeBoard(index);
        if (decoded)
            board.board = std::move(decoded->board);
        else
            board.damage = decoded.error();
    }
    return check;
}

}  // namespace cli
