/*
 * Runs the helper programs of the window tests and checks what they show. A server process is
 * forked, its display number comes back through a pipe, and DISPLAY then points later commands at
 * it. Window search and screenshots share one shell helper that turns a failed command into an
 * empty optional. A screenshot is parsed into RGB bytes, and a text cell in it is compared pixel
 * by pixel with a glyph. The server must outlive the programs that draw on it.
 */
#include "virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "platform/text_raster.h"

namespace sdl_testing {

namespace {

constexpr int XVFB_START_SECONDS = 15;

void quietOutput() {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
}

std::string hexColour(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", rgb);
    return text;
}

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        // The channels are made signed first, since an unsigned difference below zero would wrap
        // to a huge value.
        const int difference =
            static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(difference) > tolerance) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<VirtualDisplay> VirtualDisplay::start(int depth, std::string& error) {
    int numberPipe[2];
    if (pipe(numberPipe) != 0) {
        error = "no pipe";
        return nullptr;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(numberPipe[0]);
        quietOutput();
        const std::string fd = std::to_string(numberPipe[1]);
        const std::string screen = "1920x1080x" + std::to_string(depth);
        // -displayfd: the server picks a free display number and writes it to the pipe.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        // Reached only if exec failed. _exit skips the exit handlers and stdio buffers copied from
        // the test process, and the pipe closing with the child ends the parent's wait early.
        _exit(127);
    }
    // Otherwise the parent would itself hold the pipe open, and read() would not report the end
    // when the server dies.
    close(numberPipe[1]);
    if (pid < 0) {
        close(numberPipe[0]);
        error = "cannot fork";
        return nullptr;
    }
    std::string number;
    pollfd readable{numberPipe[0], POLLIN, 0};
    // The number can arrive in pieces, so only the newline marks it complete; a timeout, an error
    // or a closed pipe ends the loop without one.
    while (number.find('\n') == std::string::npos &&
           poll(&readable, 1, XVFB_START_SECONDS * 1000) > 0) {
        char buffer[16];
        const ssize_t got = read(numberPipe[0], buffer, sizeof buffer);
        if (got <= 0) break;
        number.append(buffer, static_cast<size_t>(got));
    }
    close(numberPipe[0]);
    if (number.find('\n') == std::string::npos) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        error = "Xvfb did not start (is the xvfb package installed?)";
        return nullptr;
    }
    number.erase(number.find('\n'));
    return std::unique_ptr<VirtualDisplay>(new VirtualDisplay(pid, ":" + number));
}

// Waiting after the signal reaps the server; display_ is destroyed after this body, once the
// server is gone.
VirtualDisplay::~VirtualDisplay() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

// argv needs at least the program, given as a path because execv does not search PATH.
ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    pid_ = fork();
    if (pid_ == 0) {
        quietOutput();
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    // A failed fork leaves -1, which kill() would take as every process it may signal; a reaped
    // pid may already belong to another program.
    if (pid_ <= 0 || reaped_) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

// Polls every 20 ms instead of blocking. The status is not stored, so a call after the program was
// reaped returns nothing.
std::optional<int> ChildProcess::waitForExit(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!reaped_ && std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            reaped_ = true;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

std::optional<std::string> commandOutput(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    std::array<char, 65536> buffer;
    size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), got);
    // Output is dropped unless the command exits with 0, so what a timed-out command had written
    // is not taken for a result.
    if (pclose(pipe) != 0) return std::nullopt;
    return output;
}

std::optional<std::string> findWindow(const std::string& title, int seconds) {
    auto ids = commandOutput("timeout " + std::to_string(seconds) +
                             " xdotool search --sync --name '^" + title + "$' 2>/dev/null");
    if (!ids || ids->empty()) return std::nullopt;
    return ids->substr(0, ids->find('\n'));
}

// Rows follow each other without padding, three bytes a pixel: in a 1280 wide image (5, 2) starts
// at (2 * 1280 + 5) * 3 = 7695. The caller keeps x and y in range.
uint32_t Screenshot::at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

std::optional<Screenshot> screenshot(const std::string& windowId) {
    const auto ppm =
        commandOutput("timeout 10 import -window " + windowId + " -depth 8 ppm:- 2>/dev/null");
    if (!ppm) return std::nullopt;
    std::istringstream in(*ppm);
    std::string magic;
    int maxValue = 0;
    Screenshot shot;
    if (!(in >> magic >> shot.width >> shot.height >> maxValue) || magic != "P6" || maxValue != 255)
        return std::nullopt;
    in.get();  // the one blank after the header
    shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height * 3);
    in.read(reinterpret_cast<char*>(shot.rgb.data()),
            static_cast<std::streamsize>(shot.rgb.size()));
    if (in.gcount() != static_cast<std::streamsize>(shot.rgb.size())) return std::nullopt;
    return shot;
}

platform::FontBytes standardFont() {
    platform::FontBytes font{};
    std::ifstream in(std::string(QUILLAN_SOURCE_DIR) + "/assets/STANDARD.CHR", std::ios::binary);
    in.read(reinterpret_cast<char*>(font.data()), font.size());
    return font;
}

// The pointer goes into `font`, which must outlive it.
const uint8_t* glyphOf(const platform::FontBytes& font, int code) {
    return font.data() + code * platform::GLYPH_HEIGHT;
}

std::string cellMismatch(const Screenshot& shot, const Picture& picture, int row, int col,
                         const uint8_t* glyph, uint8_t attr, int tolerance) {
    const uint32_t fg = platform::EGA_PALETTE[platform::foregroundColour(attr)];
    const uint32_t bg = platform::EGA_PALETTE[platform::backgroundColour(attr)];
    for (int line = 0; line < platform::GLYPH_HEIGHT; ++line) {
        for (int x = 0; x < 8; ++x) {
            const uint32_t wanted = (glyph[line] & (0x80 >> x)) ? fg : bg;
            for (int dy = 0; dy < picture.scale; ++dy) {
                for (int dx = 0; dx < picture.scale; ++dx) {
                    // Rows and columns count from 1. At scale 2 the last pixel of column 80 is (79
                    // * 8 + 7) * 2 + 1 = 1279, the right edge of a 1280 wide window.
                    const int px = picture.x + ((col - 1) * 8 + x) * picture.scale + dx;
                    const int py = picture.y + ((row - 1) * 14 + line) * picture.scale + dy;
                    // Also catches a 0 x 0 image before at() would read from its empty vector.
                    if (px >= shot.width || py >= shot.height) return "cell outside the screenshot";
                    const uint32_t got = shot.at(px, py);
                    if (!near(got, wanted, tolerance))
                        return "row " + std::to_string(row) + " column " + std::to_string(col) +
                               ", glyph line " + std::to_string(line) + " pixel " +
                               std::to_string(x) + ": " + hexColour(got) + " instead of " +
                               hexColour(wanted);
                }
            }
        }
    }
    return "";
}

}  // namespace sdl_testing
