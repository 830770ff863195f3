/*
 * Pairs each file pattern with a reader that takes a title from a file's first bytes, passing
 * dialogs::DESCRIPTION_LENGTH as the limit; the readers ignore their second argument.
 */
#include "world/file_kinds.h"

#include "world/format/board_record.h"
#include "world/format/world_header.h"

namespace world {

namespace {

std::optional<std::string> worldName(std::string_view start, uintmax_t) {
    return worldNameInFile(start, dialogs::DESCRIPTION_LENGTH);
}

std::optional<std::string> boardTitle(std::string_view start, uintmax_t) {
    return boardTitleInFile(start, dialogs::DESCRIPTION_LENGTH);
}

}  // namespace

const dialogs::FileKind WORLD_FILES{"*.ZZT", worldName};
const dialogs::FileKind BOARD_FILES{"*.BRD", boardTitle};

}  // namespace world
