// Fuzzes the font file readers: any bytes as a font program file and as STANDARD.CHR.
// Checks what the readers promise: a font program yields the 3584 bytes before its last
// byte exactly when it has at least 3585 bytes, STANDARD.CHR yields its first 3584 bytes
// filled up with 26, and a font written back reads the same.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "font/glyphs/font_file.h"

namespace fs = std::filesystem;

namespace {

// A private folder for the fuzzed files, removed when the fuzzer ends.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "quillan-fuzz-font-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
}

void checkFontProgram(const std::string& path, const uint8_t* data, size_t size) {
    const std::optional<font::Font> read = font::readFontFile(path);
    if (size < platform::FONT_BYTES + 1) {
        if (read) std::abort();
        return;
    }
    if (!read) std::abort();
    const size_t offset = size - platform::FONT_BYTES - 1;
    for (size_t i = 0; i < read->size(); ++i)
        if ((*read)[i] != data[offset + i]) std::abort();
    if (!font::writeFontFile(path, *read) || font::readFontFile(path) != read) std::abort();
}

void checkStandardFont(const std::string& folder, const uint8_t* data, size_t size) {
    const platform::Result<font::Font> read = font::readStandardFontFrom({folder});
    if (!read) std::abort();
    for (size_t i = 0; i < read->size(); ++i)
        if ((*read)[i] != (i < size ? data[i] : 26)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder scratch;
    const std::string program = scratch.path + "/FONT.COM";
    writeFile(program, data, size);
    checkFontProgram(program, data, size);
    writeFile(scratch.path + "/STANDARD.CHR", data, size);
    checkStandardFont(scratch.path, data, size);
    return 0;
}
