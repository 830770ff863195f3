#include "world/untitled_name.h"

#include "platform/known_files.h"
#include "world/format/model.h"

namespace world {

namespace {

constexpr const char* STEM = "UNTITLED";
constexpr size_t STEM_LENGTH = 8;
constexpr const char* EXTENSION = ".ZZT";

}  // namespace

std::string untitledFileName() {
    if (!platform::nameTaken(UNTITLED_FILE_NAME)) return UNTITLED_FILE_NAME;
    // The number takes the place of the stem's last letters, as DOS names of 8 characters do;
    // past seven digits (a folder that full) the name grows longer instead.
    for (unsigned long number = 2;; ++number) {
        const std::string digits = std::to_string(number);
        const size_t kept = digits.size() < STEM_LENGTH ? STEM_LENGTH - digits.size() : STEM_LENGTH;
        std::string name = std::string(STEM, kept) + digits + EXTENSION;
        if (!platform::nameTaken(name)) return name;
    }
}

}  // namespace world
