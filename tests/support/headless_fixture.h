// Helpers for driving code on the headless machine with scripted keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_machine.h"

namespace testing_support {

// A headless machine whose script is the given key text (key-file syntax).
platform::HeadlessMachine machineWithKeys(std::string_view keys);

// The characters of a screen row from column `col` on, `length` cells, as raw bytes.
std::string rowText(const platform::Machine& m, int page, int row, int col, int length);

// A fresh empty folder made the current directory for the life of the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

}  // namespace testing_support
