/*
 * Passes each call on to a method of the page's Module.quillan object, through small JavaScript
 * functions embedded in the C++. Waiting, breathing and loading are asynchronous: the C++ caller
 * stays suspended until the page's promise settles. The others return straight away. Strings and
 * pixels cross as addresses in the program's memory.
 */
#include "platform/web/page_bridge.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_ASYNC_JS(void, quillan_page_wait, (double seconds, int keysLeft), {
    await Module.quillan.wait(seconds, keysLeft);
});
EM_ASYNC_JS(void, quillan_page_breathe, (), {
    await Module.quillan.breathe();
});
// The size has one byte more than the UTF-8 length, for the terminating zero that stringToUTF8
// writes. The buffer belongs to the caller, which must free it.
EM_JS(char*, quillan_page_take, (), {
    const record = Module.quillan.take();
    if (record === null) return 0;
    const size = lengthBytesUTF8(record) + 1;
    const text = _malloc(size);
    stringToUTF8(record, text, size);
    return text;
});
// `frame` reaches the page as a plain number, the address of the whole picture's first pixel, not
// of the rectangle's.
EM_JS(void, quillan_page_draw, (const uint32_t* frame, int x, int y, int width, int height), {
    Module.quillan.draw(frame, x, y, width, height);
});
EM_JS(double, quillan_page_midnight_offset, (), {
    return Module.quillan.midnightOffset();
});
EM_JS(void, quillan_page_tone, (int hz, double delay, double length), {
    Module.quillan.tone(hz, delay, length);
});
EM_JS(void, quillan_page_silence, (), {
    Module.quillan.silence();
});
EM_ASYNC_JS(void, quillan_page_load, (const char* path), {
    await Module.quillan.load(UTF8ToString(path));
});
// Nothing is awaited here, unlike in the load above, so the editor runs on while a save is under
// way.
EM_JS(void, quillan_page_save, (), {
    Module.quillan.save();
});
EM_JS(void, quillan_page_offer, (const char* path, const char* name), {
    Module.quillan.offer(UTF8ToString(path), UTF8ToString(name));
});
EM_JS(void, quillan_page_ended, (), {
    Module.quillan.ended();
});
// clang-format on

namespace platform::page {

void waitForInput(double seconds, bool keysLeft) {
    quillan_page_wait(seconds, keysLeft ? 1 : 0);
}

void breathe() {
    quillan_page_breathe();
}

std::optional<std::string> takeRecord() {
    char* text = quillan_page_take();
    // Null means that no record is waiting; an empty record would still come as an allocated
    // buffer.
    if (text == nullptr) return std::nullopt;
    std::string record(text);
    // The string above has its own copy by now, so the page's buffer can go.
    std::free(text);
    return record;
}

void draw(const uint32_t* frame, int x, int y, int width, int height) {
    quillan_page_draw(frame, x, y, width, height);
}

double midnightOffset() {
    return quillan_page_midnight_offset();
}

void playTone(int hz, double delay, double length) {
    quillan_page_tone(hz, delay, length);
}

void silence() {
    quillan_page_silence();
}

void loadFolder(const std::string& hostPath) {
    quillan_page_load(hostPath.c_str());
}

void saveFolder() {
    quillan_page_save();
}

void offerDownload(const std::string& hostPath, const std::string& name) {
    quillan_page_offer(hostPath.c_str(), name.c_str());
}

void ended() {
    quillan_page_ended();
}

}  // namespace platform::page
