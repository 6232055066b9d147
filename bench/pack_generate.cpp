// Making the whole placeholder pack from scratch, into an empty directory,
// with the generator as the build runs it (all cores): the test look (0) and
// the play look (1).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "process.h"

namespace fs = std::filesystem;

static void BM_GenerateWholePack(benchmark::State& state) {
  std::vector<std::string> args = {BV_PACKGEN, "--look", state.range(0) ? "play" : "test", "--out", ""};
  std::vector<std::string> manifests;
  for (const auto& f : fs::directory_iterator(BV_MANIFEST_DIR))
    if (f.path().extension() == ".txt") manifests.push_back(f.path().string());
  std::sort(manifests.begin(), manifests.end());
  args.insert(args.end(), manifests.begin(), manifests.end());

  const fs::path root = fs::temp_directory_path() / ("packgen-bench-" + std::to_string(getpid()));
  fs::create_directories(root);
  const std::string log = (root / "log.txt").string();
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path out = root / std::to_string(run++);
    args[4] = out.string();
    state.ResumeTiming();
    packgen::RunResult r = packgen::run(args, log);
    if (!r.ok) {
      state.SkipWithError(r.message.c_str());
      break;
    }
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
  }
  fs::remove_all(root);
}
BENCHMARK(BM_GenerateWholePack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
