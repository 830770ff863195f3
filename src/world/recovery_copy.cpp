#include "world/recovery_copy.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "font/font_install.h"
#include "font/glyphs/font_file.h"
#include "platform/dos_files.h"
#include "platform/fingerprint.h"
#include "platform/process_lock.h"
#include "platform/safe_write.h"
#include "platform/state_folder.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"
#include "world/world_font.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace world {

namespace {

constexpr std::string_view COPY_EXTENSION = ".ZZT";
constexpr std::string_view FONT_COPY_EXTENSION = ".COM";
constexpr std::string_view BOARD_COPY_EXTENSION = ".board";
constexpr std::string_view LOCK_EXTENSION = ".lock";
constexpr size_t READABLE_NAME_LENGTH = 32;
constexpr const char* NEW_WORLD_READABLE = "new-world";

// The file's name without its extension, in letters, digits, "_" and "-" only.
std::string readableName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    // A dot in first place is no extension; cutting there would leave an empty name.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    name = name.substr(0, READABLE_NAME_LENGTH);
    for (char& c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) c = '_';
    }
    return name;
}

// A file kept beside a copy: the copy's name with its own extension.
std::string besideCopyPath(const std::string& copyPath, std::string_view extension) {
    const bool worldName = copyPath.ends_with(COPY_EXTENSION);
    return (worldName ? copyPath.substr(0, copyPath.size() - COPY_EXTENSION.size()) : copyPath) +
           std::string(extension);
}

// The font program kept beside a copy.
std::string fontCopyPath(const std::string& copyPath) {
    return besideCopyPath(copyPath, FONT_COPY_EXTENSION);
}

// The number of the board being edited when the copy was written, as text.
std::string boardCopyPath(const std::string& copyPath) {
    return besideCopyPath(copyPath, BOARD_COPY_EXTENSION);
}

// The board the copy was being edited on: nothing when none is kept, or it is no number.
std::optional<int> keptOpenBoard(const std::string& copyPath) {
    const std::optional<platform::FilePart> kept =
        platform::readHostFilePart(boardCopyPath(copyPath), 16);
    if (!kept) return std::nullopt;
    const std::string& text = kept->bytes;
    int board = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), board);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return board;
}

// "TOWN-0123456789abcdef-": what the names of the owner's copies and locks start with.
std::string namePrefix(const CopyOwner& owner) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx",
                  static_cast<unsigned long long>(platform::fingerprintOf(owner.key)));
    return (owner.newWorld ? std::string(NEW_WORLD_READABLE) : readableName(owner.key)) + "-" +
           digits + "-";
}

std::string pathOf(const CopyOwner& owner, int pid, std::string_view extension) {
    const std::string folder = platform::stateFolder();
    if (folder.empty()) return {};
    return folder + "/" + namePrefix(owner) + std::to_string(pid) + std::string(extension);
}

// The process id in PREFIX + PID + EXTENSION; nothing for other names.
std::optional<int> processOf(const std::string& name, const std::string& prefix,
                             std::string_view extension) {
    if (name.size() <= prefix.size() + extension.size() || !name.starts_with(prefix) ||
        !name.ends_with(extension))
        return std::nullopt;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - extension.size();
    int pid = 0;
    const auto [end, error] = std::from_chars(first, last, pid);
    if (error != std::errc() || end != last || pid <= 0) return std::nullopt;
    return pid;
}

}  // namespace

std::string recoveryCopyPath(const CopyOwner& owner, int pid) {
    return pathOf(owner, pid, COPY_EXTENSION);
}

std::string editorLockPath(const CopyOwner& owner, int pid) {
    return pathOf(owner, pid, LOCK_EXTENSION);
}

std::vector<FoundCopy> abandonedCopies(const CopyOwner& owner) {
    const std::string folder = platform::stateFolder();
    if (folder.empty()) return {};
    const std::string prefix = namePrefix(owner);
    // Where every process has one id (the web page's), a lock of that id is a closed one's too.
    const int self = platform::thisProcessId();
    std::vector<FoundCopy> copies;
    for (const std::string& name : platform::folderEntries(folder)) {
        if (const std::optional<int> pid = processOf(name, prefix, LOCK_EXTENSION)) {
            const std::string lock = folder + "/" + name;
            // A closed editor's lock that cannot be removed is found closed again next time.
            if (*pid == self || !platform::lockHolder(lock)) (void)platform::removeHostFile(lock);
            continue;
        }
        // A copy of the form earlier versions wrote, one per world file and no editor's own.
        const bool earlier = !owner.newWorld && name == prefix.substr(0, prefix.size() - 1) +
                                                            std::string(COPY_EXTENSION);
        const std::optional<int> pid = earlier ? 0 : processOf(name, prefix, COPY_EXTENSION);
        if (!pid) continue;
        if (!earlier && *pid != self && platform::lockHolder(editorLockPath(owner, *pid))) continue;
        const std::string path = folder + "/" + name;
        if (const std::optional<int64_t> written = platform::modificationTime(path))
            copies.push_back({path, *pid, *written});
    }
    std::sort(copies.begin(), copies.end(),
              [](const FoundCopy& a, const FoundCopy& b) { return a.written > b.written; });
    return copies;
}

std::optional<int> otherEditor(const CopyOwner& owner) {
    const std::string folder = platform::stateFolder();
    if (folder.empty()) return std::nullopt;
    const std::string prefix = namePrefix(owner);
    for (const std::string& name : platform::folderEntries(folder)) {
        const std::optional<int> pid = processOf(name, prefix, LOCK_EXTENSION);
        if (!pid || *pid == platform::thisProcessId()) continue;
        if (const std::optional<int> holder = platform::lockHolder(folder + "/" + name))
            return *holder > 0 ? *holder : *pid;
    }
    return std::nullopt;
}

bool isNewerThanWorld(const FoundCopy& copy, const CopyOwner& owner) {
    if (owner.newWorld) return true;
    const std::optional<int64_t> world = platform::modificationTime(owner.key);
    // A copy of the same moment counts too: where times are kept in whole seconds (the web
    // page's file system), a copy written in the second the world was opened would be lost.
    return !world || copy.written >= *world;
}

std::vector<FoundCopy> copiesToOffer(const CopyOwner& owner) {
    std::vector<FoundCopy> copies = abandonedCopies(owner);
    std::erase_if(copies, [&](const FoundCopy& copy) { return !isNewerThanWorld(copy, owner); });
    return copies;
}

WorldDraft draftOf(const Session& s) {
    WorldDraft draft{s.world, s.board, s.editor.workingFont};
    s.unfinished.applyTo(draft);
    return draft;
}

platform::Result<WorldFileParts> draftFileParts(const WorldDraft& draft, const BoardStore& store) {
    return worldFileParts(draft.world, draft.board, store, HeaderMarks::AS_READ);
}

platform::Result<WorldFileParts> openWorldFileParts(const Session& s) {
    return worldFileParts(s.world, s.board, s.store, HeaderMarks::AS_READ);
}

platform::Status makeCopyFolder(const std::string& path) {
    if (path.empty()) return platform::Failure{"There is no folder for recovery copies"};
    return platform::makePrivateFolder(path.substr(0, path.find_last_of('/')));
}

platform::Status writeRecoveryCopy(const WorldFileParts& world,
                                   const std::optional<font::Font>& unsavedFont,
                                   const std::string& path, std::optional<int> openBoard) {
    if (platform::Status made = makeCopyFolder(path); !made) return made;
    // What goes beside the copy is written first and the copy last, so that a crash between
    // the writes leaves a copy whose board number and font are never older than itself.
    // The board being edited: a copy that cannot say so opens on the starting board. An older
    // number that cannot be removed opens an older board of the copy, which loses nothing.
    if (!openBoard ||
        !platform::writeFileSafely(boardCopyPath(path), std::to_string(*openBoard) + "\n"))
        (void)platform::removeHostFile(boardCopyPath(path));
    // Font changes not saved yet, as the font program the world names; older ones that cannot
    // be removed come back with the copy, as the user made them.
    if (!unsavedFont)
        (void)platform::removeHostFile(fontCopyPath(path));
    else if (platform::Status font = platform::writeFileSafely(
                 fontCopyPath(path), font::fontProgramBytes(*unsavedFont));
             !font)
        return font;
    return platform::writeFileSafely(path, world.views());
}

bool moveRecoveryCopy(const std::string& from, const std::string& to) {
    if (from == to) return platform::modificationTime(to).has_value();
    if (!platform::renameHostFile(from, to)) return false;
    for (const auto beside : {fontCopyPath, boardCopyPath})
        if (!platform::renameHostFile(beside(from), beside(to)))
            (void)platform::removeHostFile(beside(to));  // none was kept with it, or none is there
    return true;
}

bool openRecoveryCopy(platform::Machine& m, Session& s, const std::string& copyPath) {
    if (copyPath.empty() || !platform::modificationTime(copyPath)) return false;
    const std::string fileName = s.world.fileName;
    const platform::KnownFiles files = s.files;
    if (!loadWorld(m, s, copyPath)) return false;
    // A copy opened only in part keeps the name that cannot replace a file.
    if (s.world.fileName == copyPath) {
        s.world.fileName = fileName;
        s.files = files;       // its edits belong to the world as start-up opened it
        applyWorldFont(m, s);  // the world's font lies beside the world file, not the copy
    }
    // The font changes the copy was kept with; the world's own font stays the saved one.
    if (const std::optional<font::Font> kept = font::readFontFile(fontCopyPath(copyPath))) {
        s.editor.workingFont = *kept;
        font::installFont(m, s.editor.workingFont, s.editor.compatibilityMode);
    }
    // The board just opened is as its store holds it: nothing is lost by leaving it. One that
    // cannot be opened (damaged, or no board of this world) leaves the starting board open.
    if (const std::optional<int> board = keptOpenBoard(copyPath);
        board && *board != s.world.currentBoard)
        openStoredBoard(s, *board);
    return true;
}

void removeRecoveryCopy(const std::string& path) {
    if (path.empty()) return;
    // Any of them may be missing; a copy that cannot be removed is offered at the next start
    // only while it is newer than the world file.
    for (const std::string& file : {path, fontCopyPath(path), boardCopyPath(path)})
        (void)platform::removeHostFile(file);
}

void removeInterruptedCopies() {
    const std::string folder = platform::stateFolder();
    if (folder.empty()) return;
    platform::removeInterruptedWrites(folder, COPY_EXTENSION);
    platform::removeInterruptedWrites(folder, FONT_COPY_EXTENSION);
    platform::removeInterruptedWrites(folder, BOARD_COPY_EXTENSION);
}

}  // namespace world
