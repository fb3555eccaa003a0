// Cost of the save-data buckets: writing a bucket of 1,000 mixed entries (JSON text, gzip,
// Base64, into the preferences store) and reading it back at start-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/PreferencesStore.h"
#include "game/services/savedata/BucketUseStats.h"
#include "game/services/savedata/SaveDataJson.h"
#include "game/services/savedata/SaveDataManager.h"

using namespace TBCore;

namespace {

constexpr int ENTRIES = 1000;

/// 1,000 entries of the kinds the facade writes: ints, floats, bools (as 1/0), longs (as text)
/// and strings with characters that need escapes.
void Fill(BucketBase& bucket) {
    for (int i = 0; i < ENTRIES; ++i) {
        const std::string key = "stats_boot_count_" + std::to_string(i);
        switch (i % 5) {
            case 0:
                bucket.SetValue(key, SaveValue(int32_t(i * 7919)));
                break;
            case 1:
                bucket.SetValue(key, SaveValue(float(i) * 0.1f));
                break;
            case 2:
                bucket.SetValue(key, SaveValue(int32_t(i % 2)));
                break;
            case 3:
                bucket.SetValue(key, SaveValue(std::to_string(1767225600000LL + i)));
                break;
            default:
                bucket.SetValue(key, SaveValue("level \"" + std::to_string(i) + "\" – done\n"));
                break;
        }
    }
}

void BM_SaveBucket1000(benchmark::State& state) {
    auto store = engine::PreferencesStore::CreateInMemory();
    BucketUseStats bucket;
    Fill(bucket);
    size_t bytes = 0;
    for (auto _ : state) {
        bucket.SetValue("stats_boot_count_0",
                        SaveValue(int32_t(state.iterations())));  // mark changed
        bucket.SaveToDisk(*store);
        bytes = std::get<std::string>(*store->Get(BucketUseStats::BUCKET_KEY)).size();
    }
    state.counters["stored_bytes"] = double(bytes);
}
BENCHMARK(BM_SaveBucket1000)->Unit(benchmark::kMicrosecond);

void BM_LoadBucket1000(benchmark::State& state) {
    auto store = engine::PreferencesStore::CreateInMemory();
    {
        BucketUseStats bucket;
        Fill(bucket);
        bucket.SaveToDisk(*store);
    }
    BucketUseStats bucket;
    for (auto _ : state) {
        bucket.LoadFromDisk(*store);
        benchmark::DoNotOptimize(bucket.Data().size());
    }
    if (bucket.Data().size() != size_t(ENTRIES))
        state.SkipWithError("the bucket did not load whole");
}
BENCHMARK(BM_LoadBucket1000)->Unit(benchmark::kMicrosecond);

// The table's JSON text alone, without compression, for comparison.
void BM_JsonOnly1000(benchmark::State& state) {
    BucketUseStats bucket;
    Fill(bucket);
    for (auto _ : state) {
        std::string text = SaveDataJson::Serialize(SaveValue(bucket.Data()));
        benchmark::DoNotOptimize(SaveDataJson::Parse(text));
    }
}
BENCHMARK(BM_JsonOnly1000)->Unit(benchmark::kMicrosecond);

// A whole save through the manager into the SQLite file, including the durable commit.
void BM_SaveToFile1000(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("stilt-bench-" + std::to_string(getpid()) + ".db"))
                                 .string();
    engine::PlayerPrefs::SetStore(engine::PreferencesStore::OpenFile(path));
    SaveDataManager manager;
    manager.Initialise(nullptr);
    for (int i = 0; i < ENTRIES; ++i)
        manager.SetInt("stats_boot_count", "_" + std::to_string(i), i);
    for (auto _ : state) {
        manager.SetInt("stats_boot_count", "", int32_t(state.iterations()));
        manager.Save();
    }
    engine::PlayerPrefs::SetStore(nullptr);
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path + suffix);
}
BENCHMARK(BM_SaveToFile1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
