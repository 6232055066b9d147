// Peak memory of long random runs. Level 1: each size runs in a child
// process, whose peak resident size the parent reads when it ends. The trace
// log keeps a bounded window (the in-process default) or nothing (the
// executable), so the peak should stay flat from 50,000 to 200,000 events.
// Levels 3 and 8, played by dragging: one child plays 1,000,000 events staying
// in the level (without back keys, as the level runs do, and with them) and
// reports its peak after the first 100,000 and at the end.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/game_application.h"
#include "core/allocator.h"
#include "core/application.h"
#include "core/log.h"
#include "driver/headless_driver.h"
#include "driver/script_runner.h"

namespace {

// Runs `events` monkey events inside level 1 in a child; its peak RSS in MB.
double peakMegabytes(unsigned events, bool keepNothing) {
  pid_t pid = ::fork();
  if (pid == 0) {
    tide::setLogToStderr(false);
    tide::HeadlessConfig c;
    c.assetDirs = {BV_PACK_DIR};
    c.seed = 3;
    tide::HeadlessDriver d(c, [] { return std::make_unique<GameApplication>(); });
    if (keepNothing) d.trace().keepNothing();
    d.launch();
    tide::Application::startNamedScene("Phase1");
    d.advance(2.5);
    tide::runMonkey(d, events, 11);
    ::_exit(0);
  }
  int status = 0;
  struct rusage ru {};
  if (pid < 0 || ::wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status)) return -1;
  return double(ru.ru_maxrss) / 1024.0;
}

// The peak resident size so far of this process, in MB.
double ownPeakMegabytes() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  double kb = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
  std::fclose(f);
  return kb / 1024.0;
}

struct TwoPeaks {
  double first = -1, last = -1;
};

// Plays `first` then `rest` monkey events (staying in `scene`, with or without
// back keys) in a child; its peaks after each part.
TwoPeaks levelPeaks(const char* scene, uint32_t seed, bool noBack, unsigned first, unsigned rest) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    tide::tuneAllocator();  // as the game's start-up sets it
    tide::setLogToStderr(false);
    tide::HeadlessConfig c;
    c.assetDirs = {BV_PACK_DIR};
    c.seed = 3;
    TwoPeaks out;
    {
      tide::HeadlessDriver d(c, [] { return std::make_unique<GameApplication>(); });
      d.trace().keepNothing();
      d.launch();
      tide::Application::startNamedScene(scene);
      d.advance(2.5);
      tide::runMonkey(d, first, seed, noBack, true);
      out.first = ownPeakMegabytes();
      tide::runMonkey(d, rest, seed + 1, noBack, true);
      out.last = ownPeakMegabytes();
    }
    if (::write(fds[1], &out, sizeof out) != ssize_t(sizeof out)) ::_exit(1);
    ::_exit(0);
  }
  ::close(fds[1]);
  TwoPeaks out;
  if (pid < 0 || ::read(fds[0], &out, sizeof out) != ssize_t(sizeof out)) out = {};
  ::close(fds[0]);
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  return out;
}

// Args: the level (3 or 8), and 1 for the level runs' `noback stay`, 0 for `stay`.
void BM_LevelDragPeakMemory(benchmark::State& state) {
  const bool three = state.range(0) == 3;
  const bool noBack = state.range(1) != 0;
  TwoPeaks p;
  for (auto _ : state)
    p = levelPeaks(three ? "Phase3" : "Phase8", three ? 17 : 23, noBack, 100000, 900000);
  state.counters["peak_100k_MB"] = p.first;
  state.counters["peak_1M_MB"] = p.last;
  state.counters["growth_pct"] = p.first > 0 ? 100.0 * (p.last - p.first) / p.first : -1;
  state.SetLabel(std::string(three ? "level 3" : "level 8") + (noBack ? ", noback stay" : ", stay"));
}
BENCHMARK(BM_LevelDragPeakMemory)
    ->ArgsProduct({{3, 8}, {1, 0}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_MonkeyPeakMemory(benchmark::State& state) {
  const unsigned events = unsigned(state.range(0));
  const bool keepNothing = state.range(1) != 0;
  double peak = 0;
  for (auto _ : state) peak = peakMegabytes(events, keepNothing);
  state.counters["peak_MB"] = peak;
  state.SetLabel(keepNothing ? "trace kept: nothing" : "trace kept: window");
}
BENCHMARK(BM_MonkeyPeakMemory)
    ->ArgsProduct({{50000, 200000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
