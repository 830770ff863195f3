// Makes the sample world: make_sample_world FOLDER reads the standard font and the object
// library from FOLDER (the source's assets/) and writes SAMPLE.ZZT and SAMPLE.COM there.
#include <exception>
#include <iostream>
#include <string>

#include "font/glyphs/font_file.h"
#include "platform/dos_files.h"
#include "platform/safe_write.h"
#include "program_editor/language/library_file.h"
#include "sample_world/sample_names.h"
#include "sample_world/sample_world.h"

namespace {

// Returns 1 so that main can print the message and set the exit status in one statement.
int fail(const std::string& message) {
    std::cerr << "make_sample_world: " << message << "\n";
    return 1;
}

// Prints the path of a file once it is written, so standard output lists just what was made. A
// failure is reported here, so the caller only has to turn false into an exit status.
[[nodiscard]] bool write(const std::string& path, const std::string& bytes) {
    const platform::Status written = platform::writeFileSafely(path, bytes);
    if (written) {
        std::cout << path << "\n";
        return true;
    }
    fail(written.error().what);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return fail("usage: make_sample_world FOLDER");
    const std::string folder = argv[1];
    const platform::Result<font::Font> standard = font::readStandardFontFrom({folder});
    if (!standard) return fail(standard.error().what);
    const std::string libraryPath = folder + "/OBJECTS.ZZL";
    const std::optional<platform::FilePart> library = platform::readHostFilePart(libraryPath);
    if (!library) return fail("cannot read " + libraryPath);
    try {
        // Both files are complete in memory before either is written, so a mistake in a sketch
        // throws while the folder is still untouched.
        const sample_world::SampleFiles files =
            sample_world::makeSampleWorld(*standard, program_editor::parseLibrary(library->bytes));
        // The font is tried only after the world has been written. If the font then fails, the new
        // world file stays in the folder and the exit status is 1.
        const bool written =
            write(folder + "/" + sample_world::SAMPLE_WORLD_FILE, files.world) &&
            write(folder + "/" + sample_world::SAMPLE_FONT_FILE, files.fontProgram);
        return written ? 0 : 1;
    } catch (const std::exception& mistake) {
        return fail(mistake.what());
    }
}
