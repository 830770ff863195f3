// quillan render WORLD.ZZT [--board N | --all] [--sidebar] [-o FILE.png | -o FOLDER] [--scale K]
#include <optional>
#include <ostream>

#include "cli/board_picture.h"
#include "cli/png_file.h"
#include "cli/tool_arguments.h"
#include "cli/tools.h"
#include "cli/world_input.h"
#include "platform/host_paths.h"
#include "platform/safe_write.h"

namespace cli {

namespace {

// renderOptions hands this out only with world filled and never with board and all both set, so
// runRender can rely on that.
struct RenderOptions {
    std::string world;
    std::optional<int> board;  // nothing: the board the editor opens
    bool all = false;
    bool sidebar = false;
    std::string output;  // a file, or a folder; empty: the current folder
    int scale = 1;
};

// Returns the failure status so that a caller can report and leave in one statement, as runRender
// does when the world cannot be read.
int renderError(const std::string& message, std::ostream& err) {
    err << "quillan render: " << message << "\n";
    return FAILED;
}

// Goes through the arguments once, from left to right, and stops at the first mistake. An option
// given twice keeps its last value. What depends on several arguments is checked after the loop,
// since they may come in any order.
std::optional<RenderOptions> renderOptions(const std::vector<std::string>& arguments,
                                           std::ostream& err) {
    RenderOptions options;
    const auto fail = [&](const std::string& message) -> std::optional<RenderOptions> {
        usageError("render", message, err);
        return std::nullopt;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--all") {
            options.all = true;
        } else if (argument == "--sidebar") {
            options.sidebar = true;
        } else if (argument == "--board" || argument == "--scale" || argument == "-o") {
            if (!hasValue) return fail(argument + " needs a value");
            // Stepping i here keeps the loop from reading the value as a world name. The value is
            // taken as it stands, even when it begins with a dash.
            const std::string& value = arguments[++i];
            if (argument == "-o") {
                options.output = value;
            } else if (argument == "--board") {
                // Only the range that any world could have is checked here. Whether this world has
                // the board is known once it is read, so Renderer::render checks that.
                options.board = numberArgument(value, 0, world::MAX_BOARDS - 1);
                if (!options.board) return fail("--board takes a board number, 0 to 200");
            } else {
                // The scale passes through an optional of its own because options.scale is a plain
                // int with no way to show a refused value.
                const std::optional<int> scale = numberArgument(value, 1, MAX_SCALE);
                if (!scale) return fail("--scale takes a whole number from 1 to 8");
                options.scale = *scale;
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
    if (options.all && options.board) return fail("--board and --all cannot go together");
    return options;
}

// The name a board's picture takes in a folder: the world file's name and the board number.
std::string pictureName(const std::string& worldPath, int board) {
    return platform::hostFileStem(worldPath) + "-" + std::to_string(board) + ".png";
}

// The folder the pictures of --all go to (empty for the current one), made when it is missing;
// nothing when it cannot be.
std::optional<std::string> pictureFolder(const RenderOptions& options, std::ostream& err) {
    const std::string& folder = options.output;
    if (folder.empty() || platform::isHostFolder(folder)) return folder;
    if (platform::hostPathExists(folder)) {
        renderError(options.output + " is not a folder: --all writes a picture per board", err);
        return std::nullopt;
    }
    if (const platform::Status made = platform::makeHostFolder(folder); !made) {
        renderError("the folder " + options.output + " cannot be made: " + made.error().what, err);
        return std::nullopt;
    }
    return folder;
}

// Where the one picture goes: -o's file, or a file named after the board in -o's folder or
// the current one.
std::string picturePath(const RenderOptions& options, int board) {
    if (options.output.empty()) return pictureName(options.world, board);
    if (platform::isHostFolder(options.output))
        return platform::hostPathIn(options.output, pictureName(options.world, board));
    return options.output;
}

class Renderer {
public:
    Renderer(const RenderOptions& options, const WorldInput& input, const font::Font& font,
             std::optional<platform::Page> sidebar, ToolOutput output)
        : options_(options), input_(input), font_(font), sidebar_(sidebar), output_(output) {}

    // Draws the board and writes its picture; false, with a message, when it cannot.
    [[nodiscard]] bool render(int board, const std::string& target) {
        const std::string name = "board " + std::to_string(board);
        if (board >= input_.boardCount())
            return fail("the world has no " + name + "; its boards are 0 to " +
                        std::to_string(input_.boardCount() - 1));
        const world::Parsed<world::DecodedBoard> decoded = input_.decodeBoard(board);
        if (!decoded) return fail(name + " cannot be read: " + decoded.error().what);
        if (isWorldFile(input_, target))
            return fail(target + " is the world file itself: no picture is written over it");

        const platform::Page screen = boardScreen(decoded->board, sidebar_ ? &*sidebar_ : nullptr);
        const int columns = sidebar_ ? platform::SCREEN_COLS : world::BOARD_WIDTH;
        const platform::Result<std::string> png =
            encodePng(drawScreen(screen, font_, columns, options_.scale));
        if (!png) return fail(name + ": " + png.error().what);
        // The picture the user named goes where the name leads, as any tool's output does.
        if (const platform::Status written = platform::writeFileSafely(
                target, *png, platform::Durability::FLUSHED_TO_DISK, platform::Links::FOLLOW);
            !written)
            return fail(target + " cannot be written: " + written.error().what);
        output_.out << target << "\n";
        return true;
    }

private:
    bool fail(const std::string& message) {
        renderError(input_.path + ": " + message, output_.err);
        return false;
    }

    const RenderOptions& options_;
    const WorldInput& input_;
    const font::Font& font_;
    std::optional<platform::Page> sidebar_;
    ToolOutput output_;
};

}  // namespace

int runRender(const std::vector<std::string>& arguments, ToolOutput output,
              const SidebarSource& sidebar) {
    const std::optional<RenderOptions> options = renderOptions(arguments, output.err);
    if (!options) return FAILED;
    const platform::Result<WorldInput> input = readWorld(options->world);
    if (!input) return renderError(input.error().what, output.err);
    const std::optional<font::Font> font = pictureFont(*input, "render", output.err);
    if (!font) return FAILED;

    Renderer renderer(*options, *input, *font,
                      options->sidebar ? std::optional(sidebar()) : std::nullopt, output);
    bool drawn = true;
    if (options->all) {
        const std::optional<std::string> folder = pictureFolder(*options, output.err);
        if (!folder) return FAILED;
        for (int board = 0; board < input->boardCount(); ++board)
            if (!input->world().boards[board].damaged)
                drawn &= renderer.render(
                    board, platform::hostPathIn(*folder, pictureName(options->world, board)));
    } else {
        const int board = options->board.value_or(input->world().currentBoard);
        if (!renderer.render(board, picturePath(*options, board))) return FAILED;
    }
    // What was drawn is drawn as the editor shows it, but the world is not whole.
    for (const std::string& damage : damageReport(*input))
        renderError(input->path + ": the world is damaged: " + damage, output.err);
    return drawn && input->isUndamaged() ? DONE : FAILED;
}

}  // namespace cli
