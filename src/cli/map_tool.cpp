// quillan map WORLD.ZZT [-o FILE] [--scale K | --scale 1/N] [--dot | --json]
#include <optional>
#include <ostream>

#include "cli/board_picture.h"
#include "cli/map_graph.h"
#include "cli/map_picture.h"
#include "cli/png_file.h"
#include "cli/tool_arguments.h"
#include "cli/tools.h"
#include "cli/world_input.h"
#include "font/glyphs/font_file.h"
#include "platform/safe_write.h"

namespace cli {

namespace {

enum class MapForm { PICTURE, DOT, JSON };

struct MapOptions {
    std::string world;
    std::string output;  // empty: WORLD-map.png for the picture, standard output for the text
    MapScale scale;
    MapForm form = MapForm::PICTURE;
};

// Returns the exit status so that runMap can report and leave in one statement; the other callers
// use only the message.
int mapError(const std::string& message, std::ostream& err) {
    err << "quillan map: " << message << "\n";
    return FAILED;
}

// "K" for K times the screen's size, "1/N" for 1/N of it; K and N 1..8.
std::optional<MapScale> scaleArgument(const std::string& text) {
    // "3" gives times 3 and divisor 1, "1/4" gives times 1 and divisor 4. One of the two is thus 1
    // in any scale returned here, so a board is either enlarged or averaged.
    if (text.starts_with("1/")) {
        const std::optional<int> divisor = numberArgument(text.substr(2), 1, MAX_SCALE);
        if (divisor) return MapScale{1, *divisor};
        return std::nullopt;
    }
    const std::optional<int> times = numberArgument(text, 1, MAX_SCALE);
    if (times) return MapScale{*times, 1};
    return std::nullopt;
}

std::optional<MapOptions> mapOptions(const std::vector<std::string>& arguments, std::ostream& err) {
    MapOptions options;
    bool textForm = false;
    const auto fail = [&](const std::string& message) -> std::optional<MapOptions> {
        usageError("map", message, err);
        return std::nullopt;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--dot" || argument == "--json") {
            if (textForm) return fail("--dot and --json cannot go together");
            textForm = true;
            options.form = argument == "--dot" ? MapForm::DOT : MapForm::JSON;
        } else if (argument == "-o" || argument == "--scale") {
            // Tested before i moves on, since the next element is read unchecked. The value is
            // taken as it stands, so "-o --dot" names a file called --dot. Where -o or --scale is
            // repeated, the last one holds.
            if (i + 1 == arguments.size()) return fail(argument + " needs a value");
            const std::string& value = arguments[++i];
            if (argument == "-o") {
                options.output = value;
            } else if (const std::optional<MapScale> scale = scaleArgument(value)) {
                options.scale = *scale;
            } else {
                return fail("--scale takes a whole number from 1 to 8, or 1/2 to 1/8");
            }
        } else if (isOption(argument)) {
            return fail("unknown option " + argument);
        } else if (!options.world.empty()) {
            return fail("one world at a time");
        } else {
            options.world = argument;
        }
    }
    if (options.world.empty()) return fail("name the world file");
    return options;
}

// The PNG of the map; nothing, after a message, when it would be too large, a font cannot be
// read or libpng fails.
std::optional<std::string> mapPicture(const WorldInput& input, const world_map::WorldLayout& layout,
                                      MapScale scale, std::ostream& err) {
    // The name stays in code page 437, as drawText expects. The heading can widen the map, so the
    // same text must go to mapPictureSize and drawWorldMap.
    const std::string heading =
        input.world().name + ": " + std::to_string(input.boardCount()) + " boards";
    const PictureSize size = mapPictureSize(layout, heading, scale);
    // Settled before a font is read, a board decoded for drawing or the map's pixels allocated.
    // Both factors are long long, so the product is not computed in int.
    if (size.width * size.height > MAX_MAP_PIXELS) {
        mapError(input.path + ": the map would be " + std::to_string(size.width) + " x " +
                     std::to_string(size.height) + " pixels, more than the " +
                     std::to_string(MAX_MAP_PIXELS / 1'000'000) +
                     " million a map may have: choose a smaller --scale",
                 err);
        return std::nullopt;
    }
    // This font draws the boards' contents; the standard one below draws labels, heading and
    // legend. pictureFont is given err, so no message is added here.
    const std::optional<font::Font> boardFont = pictureFont(input, "map", err);
    if (!boardFont) return std::nullopt;
    const platform::Result<font::Font> labelFont = font::readStandardFont();
    if (!labelFont) {
        mapError(labelFont.error().what, err);
        return std::nullopt;
    }
    // Each board as the editor shows it, at the map's scale; a damaged one has no picture.
    const auto board = [&](int index) {
        // The picture starts out empty and stays so when decoding fails, which drawBoard shows as
        // a panel reading "damaged".
        MapBoard shown{input.world().boards[static_cast<size_t>(index)].title, std::nullopt};
        // The screen is drawn times larger and then averaged down by divisor, which gives the
        // scaledWidth by scaledHeight pixels that the map reserves for each board.
        if (const world::Parsed<world::DecodedBoard> decoded = input.decodeBoard(index))
            shown.picture = shrunk(drawScreen(boardScreen(decoded->board, nullptr), *boardFont,
                                              world::BOARD_WIDTH, scale.times),
                                   scale.divisor);
        return shown;
    };
    const RgbPicture picture = drawWorldMap(layout, board, heading, scale, *labelFont);
    // Not const, so that the bytes can be moved out at the end rather than copied.
    platform::Result<std::string> png = encodePng(picture);
    if (!png) {
        mapError(input.path + ": " + png.error().what, err);
        return std::nullopt;
    }
    return std::move(*png);
}

[[nodiscard]] bool writeMap(const WorldInput& input, const std::string& target,
                            const std::string& bytes, std::ostream& err) {
    // Has to come before the write: -o takes any name, and a map put over its own world would
    // destroy it.
    if (isWorldFile(input, target)) {
        mapError(
            input.path + ": " + target + " is the world file itself: no map is written over it",
            err);
        return false;
    }
    // The picture the user named goes where the name leads, as the render tool's does.
    const platform::Status written = platform::writeFileSafely(
        target, bytes, platform::Durability::FLUSHED_TO_DISK, platform::Links::FOLLOW);
    if (written) return true;
    mapError(input.path + ": " + target + " cannot be written: " + written.error().what, err);
    return false;
}

// The world file's name without its folder and extension.
std::string stemOf(const std::string& path) {
    // "worlds/TOWN.ZZT" gives "TOWN" and "A.B.ZZT" gives "A.B"; a name whose only dot is in front,
    // such as ".ZZT", stays whole. Without its folder, the default picture lands in the current
    // directory.
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

int runMap(const std::vector<std::string>& arguments, ToolOutput output) {
    const std::optional<MapOptions> options = mapOptions(arguments, output.err);
    if (!options) return FAILED;
    const platform::Result<WorldInput> input = readWorld(options->world);
    if (!input) return mapError(input.error().what, output.err);
    // Damaged boards do not end the run here: they keep their numbers and get a place in the map
    // like the others.
    const world_map::WorldLayout layout =
        world_map::layOutWorld(worldLinks(*input), input->world().startingBoard);

    bool written = true;
    if (options->form == MapForm::PICTURE) {
        const std::optional<std::string> png =
            mapPicture(*input, layout, options->scale, output.err);
        const std::string target =
            options->output.empty() ? stemOf(options->world) + "-map.png" : options->output;
        // When png is empty, mapPicture has already written its message, and && skips writeMap, so
        // *png is read only if there is one.
        written = png && writeMap(*input, target, *png, output.err);
        if (written) {
            // The findings are printed only once the picture has been written, and its name is the
            // last line.
            for (const std::string& finding : mapFindings(*input, layout))
                output.out << finding << "\n";
            output.out << target << "\n";
        }
    } else {
        const std::string text =
            options->form == MapForm::DOT ? mapDot(*input, layout) : mapJson(*input, layout);
        // Standard output gets the document alone, with no findings mixed in, so it can be piped
        // on; with -o it gets just the file's name.
        if (options->output.empty())
            output.out << text;
        else if ((written = writeMap(*input, options->output, text, output.err)))
            output.out << options->output << "\n";
    }
    // What was read is drawn and described, but the world is not whole.
    for (const std::string& damage : damageReport(*input))
        mapError(input->path + ": the world is damaged: " + damage, output.err);
    // Success needs both: a map written in full from a damaged world still ends in FAILED, so a
    // script can tell.
    return written && input->isUndamaged() ? DONE : FAILED;
}

}  // namespace cli
