// Writes the program's icon from the standard font, in each size named:
//   quillan_make_icon DATA_FOLDER OUTPUT_FOLDER SIZE...
// makes OUTPUT_FOLDER/SIZExSIZE/apps/quillan.png for each size, as the hicolor theme lays
// icons out.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "cli/png_file.h"
#include "font/glyphs/font_file.h"
#include "packaging/icon_picture.h"

namespace fs = std::filesystem;

namespace {

// Gives main its exit status for a failed run, 1; wrong usage returns 2 instead.
int fail(const std::string& message) {
    std::cerr << "quillan_make_icon: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: quillan_make_icon DATA_FOLDER OUTPUT_FOLDER SIZE...\n";
        return 2;
    }
    const auto font = font::readStandardFontFrom({argv[1]});
    if (!font) return fail(font.error().what);
    // Sizes are handled in turn, and the first failure ends the run, leaving the icons already
    // written in place.
    for (int i = 3; i < argc; ++i) {
        const std::string side = argv[i];
        const int size = std::atoi(side.c_str());
        // Comparing with the number written back refuses text that atoi accepts in part: "48px"
        // and "048" both read as 48 but differ from "48".
        if (size < 8 || size > 1024 || std::to_string(size) != side)
            return fail("no icon size: " + side);
        const auto picture = packaging::iconPicture(*font, size);
        if (!picture) return fail("the icon's glyph has no lit pixel");
        const auto png = cli::encodePng(*picture);
        if (!png) return fail(png.error().what);
        const fs::path folder = fs::path(argv[2]) / (side + "x" + side) / "apps";
        std::error_code ec;
        // The error code keeps a file system error from throwing. If the folder is missing
        // afterwards, the stream fails to open and the flush check below reports it.
        fs::create_directories(folder, ec);
        std::ofstream out(folder / "quillan.png", std::ios::binary | std::ios::trunc);
        out.write(png->data(), static_cast<std::streamsize>(png->size()));
        if (!out.flush()) return fail("cannot write " + (folder / "quillan.png").string());
    }
    return 0;
}
