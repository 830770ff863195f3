// Whose recovery copies a world's are: the file it came from, or the new worlds of a folder.
// The copies' names, the test run's record and the editor's lock all say the owner.
#pragma once

#include <string>

namespace world {

// Whose copies: a world file, or the new worlds of a folder.
struct CopyOwner {
    // What the copies are named after: the world file's absolute host path; for new worlds the
    // folder's and a name no file can have.
    std::string key;
    bool newWorld = false;
    bool operator==(const CopyOwner&) const = default;
};

// The world file with this DOS-style name (two names of one file give one owner).
CopyOwner fileOwner(const std::string& worldFileName);
// The worlds started new in the current folder.
CopyOwner newWorldOwner();
// The owner a world named `fileName` is kept under while its changes are not saved: the file
// (or for a new world, the folder) given when the world was opened.
CopyOwner ownerOfOpening(const std::string& openedFileName);

}  // namespace world
