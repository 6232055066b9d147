// The key-value store: one write and a crash-safe flush with 500 keys stored.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/log.h"
#include "store/files.h"
#include "store/key_value_store.h"

namespace {

// Fills a store in a private temporary directory with 500 entries of mixed types, then times one
// changed value plus its flush. The filling and the first flush stay outside the timed loop.
void BM_StoreWriteAndFlush500Keys(benchmark::State& state) {
  // mkdtemp writes the final name over the X's, so this must be a writable array and not a pointer
  // to a literal.
  char tmpl[] = "/tmp/bv_store_bench_XXXXXX";
  if (!mkdtemp(tmpl)) {
    state.SkipWithError("no temporary directory");
    return;
  }
  std::string dir = tmpl;
  tide::KeyValueStore& store = tide::KeyValueStore::get();
  store.setFilePath(dir + "/store.kv");
  for (int i = 0; i < 500; ++i) {
    std::string key = "OssixDataFlag_Sitting In The sea " + std::to_string(i) + ".atlas";
    // The four value types take turns, 125 entries each: i = 5 gives 5 % 4 = 1, an int of 185.
    switch (i % 4) {
      case 0: store.setBool(key, true); break;
      case 1: store.setInt(key, i * 37); break;
      case 2: store.setDouble(key, i * 0.1); break;
      default: store.setString(key, "phase3_back_ground_picbg01 (" + std::to_string(i) + ").png"); break;
    }
  }
  store.flush();
  int n = 0;
  for (auto _ : state) {
    // The counter makes the value differ on each pass, so each flush has a change to write.
    store.setInt("1000", ++n);
    benchmark::DoNotOptimize(store.flush());
  }
  store.setFilePath("");
  std::system(("rm -rf '" + dir + "'").c_str());
}
BENCHMARK(BM_StoreWriteAndFlush500Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The part of a flush that is ours, without the disk: the file text.
void BM_StoreSerialize500Keys(benchmark::State& state) {
  tide::KeyValueStore::Entries entries;
  for (int i = 0; i < 500; ++i) {
    std::string key = "OssixDataFlag_Sitting In The sea " + std::to_string(i) + ".atlas";
    if (i % 2) entries.emplace(key, i * 37);
    else entries.emplace(key, "phase3_back_ground_picbg01 (" + std::to_string(i) + ").png");
  }
  for (auto _ : state) benchmark::DoNotOptimize(tide::KeyValueStore::serialize(entries));
}
BENCHMARK(BM_StoreSerialize500Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
