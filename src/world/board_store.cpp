#include "world/board_store.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/exit_cleanup.h"
#include "platform/safe_write.h"

namespace world {

namespace {

// What the signal handler needs to remove the stores: plain buffers, no allocation. There
// are at most two live stores (the open world's and one being loaded); one entry spare.
struct SignalEntry {
    volatile std::sig_atomic_t inUse;
    volatile std::sig_atomic_t highest;
    char folder[PATH_MAX];
};
constexpr int SIGNAL_ENTRIES = 3;
SignalEntry signalEntries[SIGNAL_ENTRIES];

void appendNumber(char* out, size_t& length, int value) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0) out[length++] = digits[--n];
}

void removeStoresFromSignal() {
    platform::removeUnfinishedWrite();  // a board being written would keep its folder
    char path[PATH_MAX + 32];
    for (SignalEntry& entry : signalEntries) {
        if (!entry.inUse) continue;
        const size_t folderLength = std::strlen(entry.folder);
        for (int number = 1; number <= entry.highest; ++number) {
            size_t length = folderLength;
            std::memcpy(path, entry.folder, length);
            std::memcpy(path + length, "/BOARD", 6);
            length += 6;
            appendNumber(path, length, number);
            std::memcpy(path + length, ".TMP", 5);
            unlink(path);
        }
        rmdir(entry.folder);
    }
}

// Claims an entry for the folder; -1 when none is free or the path does not fit, in which
// case only a signal's clean-up is missed.
int claimSignalEntry(const std::string& folder) {
    static bool cleanupAdded = false;
    if (!cleanupAdded) {
        platform::addSignalCleanup(removeStoresFromSignal);
        cleanupAdded = true;
    }
    if (folder.size() >= PATH_MAX) return -1;
    for (int i = 0; i < SIGNAL_ENTRIES; ++i) {
        SignalEntry& entry = signalEntries[i];
        if (entry.inUse) continue;
        entry.highest = 0;
        std::memcpy(entry.folder, folder.c_str(), folder.size() + 1);
        entry.inUse = 1;
        return i;
    }
    return -1;
}

// Store paths are host paths: they are not DOS-style names to be resolved.
std::optional<std::string> readHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

std::string storeFileName(int index) {
    return "BOARD" + std::to_string(index + 1) + ".TMP";
}

BoardStore::~BoardStore() {
    discardStore();
}

bool BoardStore::makeFolder(std::string& error) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quillan-boards-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        error = std::string("No folder for the board store: ") + std::strerror(errno);
        return false;
    }
    folder_ = pattern;
    signalEntry_ = claimSignalEntry(folder_);
    return true;
}

bool BoardStore::write(int index, std::string_view record, std::string& error) {
    if (folder_.empty() && !makeFolder(error)) return false;
    // Counted before the file exists, so that a signal during the write removes it too.
    highestWritten_ = std::max(highestWritten_, index + 1);
    if (signalEntry_ >= 0) signalEntries[signalEntry_].highest = highestWritten_;
    return platform::writeFileSafely(pathOf(index), record, error, platform::Durability::CACHED);
}

std::optional<std::string> BoardStore::read(int index) const {
    if (folder_.empty() || index < 0 || index >= highestWritten_) return std::nullopt;
    return readHostFile(pathOf(index));
}

std::string BoardStore::pathOf(int index) const {
    return folder_.empty() ? std::string() : folder_ + "/" + storeFileName(index);
}

void BoardStore::replaceWith(BoardStore& staged) {
    if (&staged == this) return;
    discardStore();
    folder_ = std::move(staged.folder_);
    highestWritten_ = staged.highestWritten_;
    signalEntry_ = staged.signalEntry_;
    staged.folder_.clear();
    staged.highestWritten_ = 0;
    staged.signalEntry_ = -1;
}

void BoardStore::discardStore() {
    if (folder_.empty()) return;
    for (int number = 1; number <= highestWritten_; ++number) unlink(pathOf(number - 1).c_str());
    rmdir(folder_.c_str());
    if (signalEntry_ >= 0) signalEntries[signalEntry_].inUse = 0;
    signalEntry_ = -1;
    folder_.clear();
    highestWritten_ = 0;
}

}  // namespace world
