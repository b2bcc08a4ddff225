#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

namespace titan {
namespace {
namespace fs = std::filesystem;

// A file store in a folder of its own, removed when the benchmark ends.
class BenchStore {
public:
    BenchStore() : folder(fs::temp_directory_path() / ("titan-store-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        Log::SetEcho(false);
        store = SettingsStore::Open(folder, nullptr);
        Log::SetEcho(true);
    }
    ~BenchStore() {
        store.reset();
        fs::remove_all(folder);
    }
    SettingsStore& operator*() { return *store; }

private:
    fs::path folder;
    std::unique_ptr<SettingsStore> store;
};

// One committed write: what a purchase or a settings change costs the frame it happens in.
void BM_StoreSetInt(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    for (auto _ : state)
        (*store).SetInt("coins", ++value);
}
BENCHMARK(BM_StoreSetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StoreGetInt(benchmark::State& state) {
    BenchStore store;
    (*store).SetInt("coins", 42);
    for (auto _ : state)
        benchmark::DoNotOptimize((*store).GetInt("coins"));
}
BENCHMARK(BM_StoreGetInt)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace titan
