// Everything a failed load or save must leave as it was, captured for comparison: the
// header, the board list, the open board, the store's folder and files, the working font
// and the visible screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "world/format/board_record.h"
#include "world/format/world_header.h"
#include "world/session/session.h"

namespace world_tests {

struct SessionSnapshot {
    std::string header;
    std::string fileName;
    int currentBoard = 0;
    std::vector<std::tuple<std::string, int, bool>> boardList;
    std::string board;
    std::array<uint8_t, world::OFF_GRID_CELL + 1> statIndex{};
    int statCount = 0;
    std::string storeFolder;
    std::vector<std::optional<std::string>> storeFiles;
    font::Font workingFont{};
    platform::Page screen{};

    bool operator==(const SessionSnapshot&) const = default;
};

inline SessionSnapshot snapshotOf(const platform::Machine& m, const world::Session& s) {
    SessionSnapshot snap;
    snap.header = world::encodeWorldHeader(s.world);
    snap.fileName = s.world.fileName;
    snap.currentBoard = s.world.currentBoard;
    for (int i = 0; i < s.world.boardCount; ++i)
        snap.boardList.emplace_back(s.world.boards[i].title, s.world.boards[i].recordSize,
                                    s.world.boards[i].damaged);
    const platform::Result<std::string> board = world::encodeBoardRecord(s.board, "");
    snap.board = board ? *board : "unwritable: " + board.error().what;
    snap.statIndex = s.board.statIndex;
    snap.statCount = s.board.statCount;
    snap.storeFolder = s.store.folder();
    for (int i = 0; i < world::MAX_BOARDS; ++i) snap.storeFiles.push_back(s.store.read(i));
    snap.workingFont = s.editor.workingFont;
    snap.screen = m.page(platform::VISIBLE_PAGE);
    return snap;
}

}  // namespace world_tests
