// The file selector's list of a large folder: 2000 world files, named in lower case (as a
// Unix disk often holds them) or in upper case. The list reads the folder and the start of
// every file for its description; the case of the names must not change what that costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/file_selector.h"
#include "platform/dos_files.h"
#include "world/file_kinds.h"

namespace {

namespace fs = std::filesystem;

constexpr int FILES = 2000;

// A folder of FILES world files, made the current folder while it lives.
struct WorldFolder {
    explicit WorldFolder(bool lowerCase) {
        std::string pattern = (fs::temp_directory_path() / "quillan-list-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        fs::current_path(path);
        for (int i = 0; i < FILES; ++i) {
            std::string header(512, '\0');
            header[0] = header[1] = static_cast<char>(0xFF);
            const std::string name = "World number " + std::to_string(i);
            header[29] = static_cast<char>(name.size());
            header.replace(30, name.size(), name);
            const std::string file =
                (lowerCase ? "world" : "WORLD") + std::to_string(i) + (lowerCase ? ".zzt" : ".ZZT");
            std::ofstream(file, std::ios::binary) << header;
        }
    }
    ~WorldFolder() {
        std::error_code ec;
        fs::current_path("/", ec);
        fs::remove_all(path, ec);
    }
    fs::path path;
};

void BM_ListWorlds(benchmark::State& state) {
    const bool lowerCase = state.range(0) == 1;
    state.SetLabel(lowerCase ? "lower-case names" : "upper-case names");
    const WorldFolder folder(lowerCase);
    for (auto _ : state) {
        const auto entries = dialogs::listFileEntries(world::WORLD_FILES);
        if (entries.size() != FILES) state.SkipWithError("not every file was listed");
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_ListWorlds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
