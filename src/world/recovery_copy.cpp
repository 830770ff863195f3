#include "world/recovery_copy.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "font/font_install.h"
#include "font/glyphs/font_file.h"
#include "platform/safe_write.h"
#include "platform/state_folder.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"
#include "world/world_font.h"
#include "world/world_reader.h"

namespace world {

namespace {

constexpr const char* COPY_EXTENSION = ".ZZT";
constexpr const char* FONT_COPY_EXTENSION = ".COM";
constexpr size_t READABLE_NAME_LENGTH = 32;

// FNV-1a, 64 bits.
uint64_t fingerprint(const std::string& text) {
    uint64_t value = 14695981039346656037ull;
    for (const char c : text) {
        value ^= static_cast<uint8_t>(c);
        value *= 1099511628211ull;
    }
    return value;
}

// The file's name without its extension, in letters, digits, "_" and "-" only.
std::string readableName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    name = name.substr(0, READABLE_NAME_LENGTH);
    for (char& c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) c = '_';
    }
    return name;
}

// The font program kept beside a copy: the copy's name with the font program's extension.
std::string fontCopyPath(const std::string& copyPath) {
    const std::string_view extension = COPY_EXTENSION;
    const bool worldName =
        copyPath.size() >= extension.size() &&
        copyPath.compare(copyPath.size() - extension.size(), extension.size(), extension) == 0;
    return (worldName ? copyPath.substr(0, copyPath.size() - extension.size()) : copyPath) +
           FONT_COPY_EXTENSION;
}

}  // namespace

std::string recoveryCopyPath(const std::string& worldFileName) {
    const std::string folder = platform::stateFolder();
    if (folder.empty()) return {};
    const std::string world = platform::absolutePath(worldFileName);
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx",
                  static_cast<unsigned long long>(fingerprint(world)));
    return folder + "/" + readableName(world) + "-" + digits + COPY_EXTENSION;
}

std::optional<std::string> encodeOpenWorld(const Session& s, std::string& error) {
    std::vector<std::string> records;
    for (int index = 0; index < s.world.boardCount; ++index) {
        if (index == s.world.currentBoard) {
            std::optional<std::string> open =
                encodeBoardRecord(s.board, s.world.boards[index].title, error);
            if (!open) return std::nullopt;
            records.push_back(std::move(*open));
            continue;
        }
        std::optional<std::string> stored = s.store.read(index);
        if (!stored) {
            error = "Board " + std::to_string(index) + " is missing from the store";
            return std::nullopt;
        }
        records.push_back(std::move(*stored));
    }
    return encodeWorldFile(s.world, records);
}

bool writeRecoveryCopy(const Session& s, const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "There is no folder for recovery copies";
        return false;
    }
    const std::optional<std::string> bytes = encodeOpenWorld(s, error);
    if (!bytes) return false;
    if (!platform::makePrivateFolder(path.substr(0, path.find_last_of('/')), error)) return false;
    if (!platform::writeFileSafely(path, *bytes, error)) return false;
    // Font changes not saved yet go beside it, as the font program the world names.
    if (!fontHasUnsavedChanges(s)) {
        platform::removeHostFile(fontCopyPath(path));
        return true;
    }
    return platform::writeFileSafely(fontCopyPath(path),
                                     font::fontProgramBytes(s.editor.workingFont), error);
}

bool hasNewerRecoveryCopy(const std::string& worldFileName) {
    const std::string path = recoveryCopyPath(worldFileName);
    if (path.empty()) return false;
    const std::optional<int64_t> copy = platform::modificationTime(path);
    if (!copy) return false;
    const std::optional<int64_t> world =
        platform::modificationTime(platform::absolutePath(worldFileName));
    // A copy of the same moment is offered too: where times are kept in whole seconds (the web
    // page's file system), a copy written in the second the world was opened would be lost.
    return !world || *copy >= *world;
}

bool openRecoveryCopy(platform::Machine& m, Session& s, const std::string& worldFileName) {
    const std::string path = recoveryCopyPath(worldFileName);
    if (path.empty() || !platform::modificationTime(path) || !loadWorld(m, s, path)) return false;
    // A copy opened only in part keeps the name that cannot replace a file.
    if (s.world.fileName == path) {
        s.world.fileName = worldFileName;
        s.files.noteWorldRead(worldFileName);  // its edits belong to that file
        applyWorldFont(m, s);  // the world's font lies beside the world file, not the copy
    }
    // The font changes the copy was kept with; the world's own font stays the saved one.
    if (const std::optional<font::Font> kept = font::readFontFile(fontCopyPath(path))) {
        s.editor.workingFont = *kept;
        font::installFont(m, s.editor.workingFont, s.editor.compatibilityMode);
    }
    return true;
}

void removeRecoveryCopy(const std::string& path) {
    platform::removeHostFile(path);
    if (!path.empty()) platform::removeHostFile(fontCopyPath(path));
}

void removeInterruptedCopies() {
    const std::string folder = platform::stateFolder();
    if (folder.empty()) return;
    platform::removeInterruptedWrites(folder, COPY_EXTENSION);
    platform::removeInterruptedWrites(folder, FONT_COPY_EXTENSION);
}

}  // namespace world
