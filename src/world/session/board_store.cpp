#include "world/session/board_store.h"

#include <algorithm>

#include "platform/safe_write.h"

namespace world {

namespace {

const platform::ScratchNames STORE_NAMES{"boards", "BOARD", ".TMP"};

}  // namespace

std::string storeFileName(int index) {
    return STORE_NAMES.filePrefix + std::to_string(index + 1) + STORE_NAMES.fileSuffix;
}

BoardStore::BoardStore() : folder_(STORE_NAMES) {}

BoardStore::~BoardStore() {
    discardStore();
}

bool BoardStore::writeFile(int index) {
    // Why a file cannot be written does not matter: it sends the store elsewhere.
    return static_cast<bool>(platform::writeScratchFile(folder_.filePath(index + 1),
                                                        *records_[static_cast<size_t>(index)]));
}

// A new folder holding every record, in the first place that takes them all.
bool BoardStore::moveToNewFolder() {
    for (const std::string& base : platform::scratchBases()) {
        if (!folder_.make(base)) continue;  // whatever the reason, the next place is tried
        folder_.cover(static_cast<int>(records_.size()));
        bool whole = true;
        for (size_t index = 0; index < records_.size() && whole; ++index)
            if (records_[index]) whole = writeFile(static_cast<int>(index));
        if (whole) return true;
        folder_.remove();
    }
    return false;
}

platform::Status BoardStore::write(int index, std::string_view record) {
    if (index < 0) return platform::Failure{"There is no board " + std::to_string(index)};
    const auto slot = static_cast<size_t>(index);
    if (slot >= records_.size()) records_.resize(slot + 1);
    records_[slot] = std::make_shared<const std::string>(record);

    if (folder_.made()) {
        // Counted before the file exists, so that a signal during the write removes it too.
        folder_.cover(static_cast<int>(records_.size()));
        if (folder_.intact() && writeFile(index)) return {};
        folder_.remove();
    }
    const bool inFiles = moveToNewFolder();
    // Said once, and only while it holds: a folder made again before then costs nothing.
    if (!inFiles && notice_ == Notice::NONE) notice_ = Notice::DUE;
    if (inFiles && notice_ == Notice::DUE) notice_ = Notice::NONE;
    return {};
}

std::optional<std::string> BoardStore::read(int index) const {
    const std::shared_ptr<const std::string> held = record(index);
    if (!held) return std::nullopt;
    return *held;
}

std::shared_ptr<const std::string> BoardStore::record(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= records_.size()) return nullptr;
    return records_[static_cast<size_t>(index)];
}

std::string BoardStore::pathOf(int index) const {
    return folder_.filePath(index + 1);
}

void BoardStore::replaceWith(BoardStore& staged) {
    if (&staged == this) return;
    discardStore();
    records_ = std::move(staged.records_);
    staged.records_.clear();
    folder_ = std::move(staged.folder_);
    notice_ = std::max(notice_, staged.notice_);
    staged.notice_ = Notice::NONE;
}

void BoardStore::discardStore() {
    folder_.remove();
    records_.clear();
}

bool BoardStore::takeNotice(std::vector<std::string>& lines) {
    if (notice_ != Notice::DUE) return false;
    notice_ = Notice::GIVEN;
    lines = {"No folder could be made for the board store,",
             "so the boards are kept in memory only.", "Saving the world works as before.",
             "Press any key."};
    return true;
}

void removeLeftovers(const std::string& worldFileName) {
    platform::removeEndedScratchFolders(STORE_NAMES);
    const std::string worldExtension = ".ZZT";
    platform::removeInterruptedWrites(".", worldExtension);
    const size_t folderEnd = worldFileName.find_last_of("\\/");
    if (folderEnd != std::string::npos)
        platform::removeInterruptedWrites(worldFileName.substr(0, folderEnd + 1), worldExtension);
}

}  // namespace world
