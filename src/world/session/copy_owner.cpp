#include "world/session/copy_owner.h"

#include <string_view>

#include "platform/state_folder.h"

namespace world {

namespace {

// No file name holds a zero byte: new worlds never share copies with a file of the folder.
constexpr std::string_view NEW_WORLD_NAME{"\0new world", 10};

}  // namespace

CopyOwner fileOwner(const std::string& worldFileName) {
    return {platform::absolutePath(worldFileName), false};
}

CopyOwner newWorldOwner() {
    return {platform::absolutePath(".") + std::string(NEW_WORLD_NAME), true};
}

CopyOwner ownerOfOpening(const std::string& openedFileName) {
    return openedFileName.empty() ? newWorldOwner() : fileOwner(openedFileName);
}

}  // namespace world
