// Peak memory of a long random run inside level 1: each size runs in a child
// process, whose peak resident size the parent reads when it ends. The trace
// log keeps a bounded window (the in-process default) or nothing (the
// executable), so the peak should stay flat from 50,000 to 200,000 events.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "app/game_application.h"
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
