// The most memory a save of the large world (large_world.h, 4 MB) takes above the editor at
// rest: the heap's highest mark during saveWorld less what it held before, in bytes and as a
// share of the world file's size. The program counts every allocation itself (operator new and
// delete replaced), so it measures memory only: its times are not a save's.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>

#include "large_world.h"
#include "platform/headless/headless_machine.h"
#include "world/session/session.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace {

// Both counters are shared by all the replaced operators. heldBytes rises in counted and falls in
// release, while highestBytes only rises there, so a measurement must first set it back. Memory
// taken by calling malloc directly enters neither.
std::atomic<size_t> heldBytes{0};
std::atomic<size_t> highestBytes{0};

void* counted(void* block) {
    if (!block) throw std::bad_alloc();
    // The sum uses the block's usable size, which may exceed the size asked for, because release
    // can find that same figure again from the pointer alone.
    const size_t held = heldBytes += malloc_usable_size(block);
    size_t highest = highestBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads highest, so the loop ends once this total is stored or another
    // thread has stored one at least as high.
    while (held > highest && !highestBytes.compare_exchange_weak(highest, held)) {
    }
    return block;
}

void release(void* block) {
    if (!block) return;
    // The size must be read before the block is freed.
    heldBytes -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

// Replacement operators must stand in the global namespace, hence the gap between the two unnamed
// ones.
void* operator new(size_t size) {
    return counted(std::malloc(size));
}
void* operator new[](size_t size) {
    return counted(std::malloc(size));
}
void* operator new(size_t size, std::align_val_t align) {
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100
    // bytes at alignment 64 give 163 & ~63 = 128.
    return counted(std::aligned_alloc(
        static_cast<size_t>(align),
        (size + static_cast<size_t>(align) - 1) & ~(static_cast<size_t>(align) - 1)));
}
void* operator new[](size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* block) noexcept {
    release(block);
}
void operator delete[](void* block) noexcept {
    release(block);
}
void operator delete(void* block, size_t) noexcept {
    release(block);
}
void operator delete[](void* block, size_t) noexcept {
    release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    release(block);
}
void operator delete(void* block, size_t, std::align_val_t) noexcept {
    release(block);
}
void operator delete[](void* block, size_t, std::align_val_t) noexcept {
    release(block);
}

namespace {

namespace fs = std::filesystem;

void BM_SaveWorldPeakMemory(benchmark::State& state) {
    // mkdtemp overwrites the X's in place, so afterwards pattern is the folder's real name, used
    // again for its removal.
    std::string pattern = (fs::temp_directory_path() / "quillan-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    fs::current_path(pattern);
    const std::string file = bench_world::largeWorldFile(bench_world::largeWorldRecords());
    // The temporary stream closes at the end of this statement, so the file is complete before
    // loadWorld opens it.
    std::ofstream("BIG.ZZT", std::ios::binary)
        .write(file.data(), static_cast<std::streamsize>(file.size()));
    platform::HeadlessMachine m{platform::HeadlessOptions{}};
    const auto s = std::make_unique<world::Session>();
    if (!world::loadWorld(m, *s, "BIG.ZZT")) state.SkipWithError("the world did not load");
    size_t above = 0;
    for (auto _ : state) {
        const size_t atRest = heldBytes.load();
        // The mark starts each pass at the resting level, so the difference below cannot wrap
        // under zero; file and the loaded session count as rest, not as the save's memory.
        highestBytes = atRest;
        if (!world::saveWorld(m, *s, "OUT.ZZT")) state.SkipWithError("the world was not saved");
        above = std::max(above, highestBytes.load() - atRest);
    }
    state.counters["peak_above_rest_bytes"] = static_cast<double>(above);
    state.counters["peak_per_world_size"] =
        static_cast<double>(above) / static_cast<double>(file.size());
    std::error_code ec;
    fs::current_path("/", ec);
    fs::remove_all(pattern, ec);
}
// The count of passes is fixed, so the result is the highest of 20 saves however fast they run.
BENCHMARK(BM_SaveWorldPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
