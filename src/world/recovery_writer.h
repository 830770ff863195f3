// Writing recovery copies on a thread of their own, so that no loop of the editor waits for the
// disk: the keeper (shell/recovery.h) hands each copy over as the parts of its world file (the
// records the store holds, shared, and the open board encoded) and learns later how it went.
//
// The thread is the writer's: started with the first copy, with the ending signals blocked (they
// reach the main thread), and joined by stop() and by the destructor, once every copy handed
// over is written. It touches nothing but what a copy holds, which nobody changes, and the
// files of the copy. Where no thread can be started (a web page), a copy is written at once, on
// the caller's thread.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "font/glyphs/font.h"
#include "world/format/world_file.h"

namespace world {

// One recovery copy, as writeRecoveryCopy takes it.
struct CopyToWrite {
    std::string path;
    WorldFileParts world;
    std::optional<font::Font> unsavedFont;
    int openBoard = 0;
};

class RecoveryWriter {
public:
    RecoveryWriter() = default;
    ~RecoveryWriter();  // stop()
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // Hands a copy over to be written. A copy handed over before that is not begun yet is
    // dropped for it: it holds an older state of the same world.
    void hand(CopyToWrite copy);
    // Waits until every copy handed over is written.
    void finish();
    // Drops the copy not begun yet, if any, and waits for the one being written.
    void drop();
    // Writes what was handed over and ends the thread; a copy handed over later starts another.
    void stop();
    // Whether the newest copy finished since the last call was written; nothing when none was.
    std::optional<bool> takeOutcome();

private:
    [[nodiscard]] bool startThread();  // with mutex_ held
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;  // a copy was handed over or finished, or stop() asks
    std::optional<CopyToWrite> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    bool threadless_ = false;  // no thread could be started: copies are written at once
    std::optional<bool> outcome_;
    std::thread thread_;
};

}  // namespace world
