// A headless machine that keeps, at every idle, the page on display: what the user saw while a
// dialog waited for a key.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/headless/key_script.h"

namespace dialog_tests {

class WatchedMachine : public platform::HeadlessMachine {
public:
    explicit WatchedMachine(std::string_view keys) : HeadlessMachine(optionsFor(keys)) {}
    void idle() override {
        displayed.push_back(displayedPage());
        seen.push_back(page(displayedPage()));
        if (onIdle) onIdle(seen.size());
        HeadlessMachine::idle();
    }
    bool runsOtherPrograms() const override { return runsPrograms; }
    bool runsPrograms = true;          // false: a host where no other program runs (the web page)
    std::vector<int> displayed;        // the page on display at each idle
    std::vector<platform::Page> seen;  // and what it held
    std::function<void(size_t pass)> onIdle;  // called at every idle, the first being pass 1

private:
    static platform::HeadlessOptions optionsFor(std::string_view keys) {
        platform::HeadlessOptions options;
        options.script = platform::parseKeyScript(keys);
        return options;
    }
};

inline const platform::Cell& cellOf(const platform::Page& page, int row, int col) {
    return page[static_cast<size_t>((row - 1) * platform::SCREEN_COLS + col - 1)];
}

inline std::string textOf(const platform::Page& page, int row, int col, int length) {
    std::string text;
    for (int c = col; c < col + length; ++c) text += static_cast<char>(cellOf(page, row, c).ch);
    return text;
}

}  // namespace dialog_tests
