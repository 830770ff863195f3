// Command line, choice of backend or tool, and the run of the editor.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board_view/sidebar.h"
#include "cli/tools.h"
#include "platform/headless/headless_machine.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/terminal/terminal_machine.h"
#include "platform/user_settings.h"
#include "shell/program.h"
#include "shell/sample_copy.h"

namespace {

constexpr const char* USAGE =
    "Usage: quillan [--window | --terminal] [--no-mouse] [&][WORLD.ZZT | --sample]\n"
    "       quillan --headless --keys FILE [--dump FILE] [--dump-text FILE]\n"
    "               [--sound-log FILE] [--dump-font FILE] [COMMAND LINE...]\n";

constexpr const char* ABOUT =
    "\n"
    "A keyboard-driven editor for ZZT worlds.\n"
    "\n"
    "  --window      open the editor in a window\n"
    "  --terminal    run the editor in this text terminal\n"
    "  --headless    run without a display, typing the keys of a script\n"
    "  --no-mouse    take no mouse events (or \"mouse = off\" in the settings file,\n"
    "                ~/.config/quillan/settings)\n"
    "  --keys FILE   the script: <Name> is one key, other characters are typed as themselves\n"
    "  --dump FILE   write the last screen as 4000 bytes (character, attribute)\n"
    "  --dump-text FILE   write the last screen as 25 lines of text\n"
    "  --sound-log FILE   write every stretch of sound as: Hz microseconds\n"
    "  --dump-font FILE   write the 3584 bytes of the display font at the end\n"
    "  --sample      open the sample world SAMPLE.ZZT, copied into this folder first\n"
    "                when it is not here (with its font SAMPLE.COM)\n"
    "  --launcher-note TEXT   show TEXT in a message box once the editor is open (the\n"
    "                launcher's word after a test run)\n"
    "  --help        show this text\n"
    "  --version     show the version\n"
    "\n"
    "Without a backend option the editor opens a window when there is a display,\n"
    "and runs in the terminal otherwise.\n"
    "\n"
    "Tools for world builders, which never change the world file:\n"
    "  render        draw boards as the editor shows them, as PNG pictures\n"
    "                (--board N, else the board the editor opens; --all, every board;\n"
    "                --sidebar, the editor's sidebar beside it; -o FILE.png, or -o FOLDER;\n"
    "                --scale K, each pixel K times as large, 1 to 8)\n"
    "  check         report what makes the worlds break or misbehave in the game, a line\n"
    "                per finding (FILE:BOARD:X,Y: error[KIND]: ...); status 0 clean, 1 errors\n"
    "                found (--fail-on warning: warnings too), 2 a world cannot be read whole;\n"
    "                --ignore KIND,... leaves those kinds out\n"
    "  info          describe the world's header and its boards\n"
    "  --json        check, info and diff: write the report as JSON\n"
    "\n"
    "Worlds in version control (see the README for git's diff and merge drivers):\n"
    "  dump          write the world as text, which build writes back byte for byte\n"
    "  build         write the world a text describes (-o WORLD.ZZT)\n"
    "  diff          tell what differs between two worlds; status 0 the same,\n"
    "                1 they differ\n"
    "  merge         merge what OURS and THEIRS changed since BASE into OURS (or -o);\n"
    "                status 1, nothing written, when both changed one thing differently\n";

// AUTO stands for no backend option given. When several are given, the last one wins, since each
// simply overwrites the field.
enum class Backend { AUTO, WINDOW, TERMINAL, HEADLESS };

// Filled by parseArguments and completed by the later steps of main: useSampleWorld rewrites
// commandLine and loadKeyScript fills headless.script. A headless openMachine moves `headless`
// away, so nothing may rely on that member afterwards.
struct Options {
    Backend backend = Backend::AUTO;
    std::string keysPath;
    // The dump and log paths are accepted with every backend, but only the headless machine is
    // given them.
    platform::HeadlessOptions headless;
    std::string commandLine;
    std::string launcherNote;
    bool sample = false;
    bool noMouse = false;
};

// Returns 1 so that a caller can report and leave with the exit status in one statement.
// openMachine ignores the value and returns null, which main turns into the same status.
int fail(const std::string& message) {
    std::cerr << "quillan: " << message << "\n";
    return 1;
}

// Parses the arguments; returns -1 to go on, otherwise the exit status.
int parseArguments(int argc, char** argv, Options& options) {
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument whatever it looks like and moves `i` past it, so "--keys --dump"
        // makes "--dump" the name of the keys file. False, with `i` unmoved, when nothing follows.
        const auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        // Answers as soon as it is reached: an unknown option before --help is still refused, one
        // after it is never looked at.
        if (arg == "--help") {
            std::cout << USAGE << cli::TOOLS_USAGE << ABOUT;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "quillan " << QUILLAN_VERSION << "\n";
            return 0;
        }
        bool ok = true;
        // Only words longer than two characters that begin with "--" can be refused as unknown. A
        // bare "--", "-x" or "&TOWN.ZZT" reaches the last branch and becomes part of the command
        // line.
        if (arg == "--window")
            options.backend = Backend::WINDOW;
        else if (arg == "--terminal")
            options.backend = Backend::TERMINAL;
        else if (arg == "--headless")
            options.backend = Backend::HEADLESS;
        else if (arg == "--keys")
            ok = value(options.keysPath);
        else if (arg == "--dump")
            ok = value(options.headless.dumpPath);
        else if (arg == "--dump-text")
            ok = value(options.headless.dumpTextPath);
        else if (arg == "--sound-log")
            ok = value(options.headless.soundLogPath);
        else if (arg == "--dump-font")
            ok = value(options.headless.dumpFontPath);
        else if (arg == "--sample")
            options.sample = true;
        else if (arg == "--no-mouse")
            options.noMouse = true;
        else if (arg == "--launcher-note")
            ok = value(options.launcherNote);
        else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0)
            return fail("unknown option " + arg + " (see quillan --help)");
        else
            rest.push_back(arg);
        if (!ok)
            return fail(arg + (arg == "--launcher-note" ? " needs a text" : " needs a file name"));
    }
    // Words are joined by single spaces, with none before the first: "MY" and "TOWN" give "MY
    // TOWN", and no words give an empty string. useSampleWorld counts on this when it compares
    // with "" and "&".
    for (size_t i = 0; i < rest.size(); ++i) options.commandLine += (i ? " " : "") + rest[i];
    return -1;
}

// --sample: the command line becomes the sample world's name, after the launcher mark if any.
int useSampleWorld(Options& options) {
    // The mark alone names no world, so it may stand beside --sample; "&TOWN.ZZT" does name one
    // and is refused.
    const bool marked = options.commandLine == "&";
    if (!options.commandLine.empty() && !marked)
        return fail("--sample opens the sample world: name no other world");
    // Comes after the refusal above, so a command line that is turned down copies no sample files.
    const platform::Result<std::string> name = shell::placeSampleWorld();
    if (!name) return fail(name.error().what);
    options.commandLine = (marked ? "&" : "") + *name;
    return -1;
}

// Returns -1 to go on and 1 after a reported failure, as parseArguments does. A missing option, an
// unreadable file and a script with a mistake in it each get their own message.
int loadKeyScript(Options& options) {
    if (options.keysPath.empty()) return fail("--headless needs --keys FILE");
    std::optional<platform::KeyScript> script = platform::readKeyScript(options.keysPath);
    if (!script) return fail("cannot read the keys file " + options.keysPath);
    // The script is moved before its error is looked at, so the error must be read from its new
    // place and no longer from `script`.
    options.headless.script = std::move(*script);
    if (!options.headless.script.error.empty())
        return fail("keys file " + options.keysPath + ": " + options.headless.script.error);
    return -1;
}

// The mouse is on unless --no-mouse or the settings file turns it off. A key script's mouse
// events reach the editor whatever the host's settings, so that a headless run repeats anywhere.
bool mouseWanted(const Options& options) {
    // Tested first, so --no-mouse holds for a headless run too.
    if (options.noMouse) return false;
    // Has to come before the settings are read: a headless run then neither depends on that file
    // nor prints its problems.
    if (options.backend == Backend::HEADLESS) return true;
    const std::string path = platform::userSettingsPath();
    std::vector<std::string> problems;
    const platform::UserSettings settings = platform::readUserSettings(path, problems);
    // Problems in the settings are warnings only; the run goes on with the settings that were
    // read.
    for (const std::string& problem : problems)
        std::cerr << "quillan: " << path << ", " << problem << " (left out)\n";
    return settings.mouse;
}

// Null means that the reason has already been printed, so main adds nothing. A backend asked for
// by name is the only one tried; AUTO falls back from the window to the terminal.
std::unique_ptr<platform::Machine> openMachine(Options& options, bool mouse) {
    using Opened = platform::Result<std::unique_ptr<platform::Machine>>;
    switch (options.backend) {
        case Backend::HEADLESS:
            return std::make_unique<platform::HeadlessMachine>(std::move(options.headless));
        case Backend::WINDOW:
        case Backend::TERMINAL: {
            // Only the terminal is told about the mouse while it opens; a window hears of it from
            // main's setMouseEnabled.
            Opened machine = options.backend == Backend::WINDOW
                                 ? platform::openWindowMachine()
                                 : platform::openTerminalMachine(mouse);
            if (machine) return std::move(*machine);
            fail(machine.error().what);
            return nullptr;
        }
        case Backend::AUTO: break;
    }
    // Holds the reason of the latest failed attempt. If the window and then the terminal fail, the
    // terminal's reason is shown; if neither was available it stays empty and the message has no
    // parentheses. A window failure is not mentioned when the terminal then opens.
    std::string error;
    if (platform::displayAvailable()) {
        Opened machine = platform::openWindowMachine();
        if (machine) return std::move(*machine);
        error = machine.error().what;
    }
    if (platform::terminalAvailable()) {
        Opened machine = platform::openTerminalMachine(mouse);
        if (machine) return std::move(*machine);
        error = machine.error().what;
    }
    fail("no display and no terminal to run in" +
         (error.empty() ? std::string() : " (" + error + ")") +
         "; use --headless --keys FILE to run without one");
    return nullptr;
}

// The sidebar of a fresh start, drawn by the editor's own code on a machine no one sees.
platform::Page startupSidebar() {
    platform::HeadlessMachine m{platform::HeadlessOptions{}};
    const auto s = std::make_unique<world::Session>();
    board_view::drawSidebar(m, *s);
    return m.page(platform::WORK_PAGE);
}

}  // namespace

int main(int argc, char** argv) {
    // A tool is recognised only as the first argument, before any option is parsed: "check" after
    // "--window" is just a word of the command line. The tool's own name stays the first element
    // of the list it gets.
    if (argc > 1 && cli::isTool(argv[1]))
        return cli::runTool(std::vector<std::string>(argv + 1, argv + argc), {std::cout, std::cerr},
                            startupSidebar);
    Options options;
    // Status 0 (help or version shown) ends the run just as 1 does; only the negative value goes
    // on.
    if (const int status = parseArguments(argc, argv, options); status >= 0) return status;
    if (options.sample)
        if (const int status = useSampleWorld(options); status >= 0) return status;
    // The sample world and the key script are settled before a machine is opened, so their errors
    // are printed while no editor screen is up.
    if (options.backend == Backend::HEADLESS)
        if (const int status = loadKeyScript(options); status >= 0) return status;
    // Worked out before openMachine, which needs it to open a terminal.
    const bool mouse = mouseWanted(options);
    const auto machine = openMachine(options, mouse);
    if (!machine) return 1;
    machine->setMouseEnabled(mouse);
    return shell::runProgram(*machine, options.commandLine, options.launcherNote);
}
