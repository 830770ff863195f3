#include "world/board_store.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/exit_cleanup.h"

namespace world {

namespace {

// What a signal handler needs to remove the store: plain buffers, no allocation.
char signalFolder[4096];
volatile int signalHighest = 0;

void appendNumber(char* out, size_t& length, int value) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0) out[length++] = digits[--n];
}

void removeStoreFromSignal() {
    if (signalFolder[0] == '\0') return;
    char path[4200];
    for (int number = 1; number <= signalHighest; ++number) {
        size_t length = std::strlen(signalFolder);
        std::memcpy(path, signalFolder, length);
        std::memcpy(path + length, "/BOARD", 6);
        length += 6;
        appendNumber(path, length, number);
        std::memcpy(path + length, ".TMP", 5);
        unlink(path);
    }
    rmdir(signalFolder);
}

std::string makePrivateFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quillan-boards-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder for the board store in " + pattern);
    return pattern;
}

}  // namespace

std::string storeFileName(int index) { return "BOARD" + std::to_string(index + 1) + ".TMP"; }

BoardStore::~BoardStore() { discardStore(); }

std::string BoardStore::pathOf(int index) {
    if (folder_.empty()) {
        folder_ = makePrivateFolder();
        if (folder_.size() < sizeof signalFolder) {
            std::memcpy(signalFolder, folder_.c_str(), folder_.size() + 1);
            platform::addSignalCleanup(removeStoreFromSignal);
        }
    }
    highestWritten_ = std::max(highestWritten_, index + 1);
    signalHighest = highestWritten_;
    return folder_ + "/" + storeFileName(index);
}

void BoardStore::discardStore() {
    if (folder_.empty()) return;
    for (int number = 1; number <= highestWritten_; ++number)
        unlink((folder_ + "/" + storeFileName(number - 1)).c_str());
    rmdir(folder_.c_str());
    platform::removeSignalCleanup(removeStoreFromSignal);
    signalFolder[0] = '\0';
    folder_.clear();
    highestWritten_ = 0;
    signalHighest = 0;
}

}  // namespace world
