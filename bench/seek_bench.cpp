// The player's seeks and loops on the offscreen host at the show's size:
// a seek from the start to 200 s and from 200 s back to 10 s (the show run
// again unseen up to the frame), and the memory of a show looped 20 times
// at a fixed rate, which must not grow from loop to loop.
//   seek_bench [--data DIR] [benchmark options]
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "core/demo_state.h"
#include "core/facts.h"
#include "host/shared/fixed_rate.h"
#include "core/platform.h"
#include "host/player/player.h"
#include "host/shared/start_up.h"
#include "platforms/linux/offscreen/offscreen.h"

namespace {

OffscreenHost host;
bool hostOpen = false;

bool openShow() {
  if (hostOpen) return true;
  startShowTables();
  hostOpen = openOffscreenHost(host, showWidth, showHeight);
  if (hostOpen) startShowData(showWidth, showHeight);
  return hostOpen;
}

// Resident memory now, in kB (Linux).
long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

void seekBetween(benchmark::State& state, double from, double to) {
  if (!openShow()) {
    state.SkipWithError("no offscreen host");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    replayShowTo(seekFrameFor(from));
    runShowFrame(showFrameTime(frameCount, seekFps), frameCount);
    glFinish(); // the drawn frame's rasterising is not the seek's
    state.ResumeTiming();
    replayShowTo(seekFrameFor(to));
    glFinish(); // the seek's own GL work, uploads and clears, done
    benchmark::DoNotOptimize(frameCount);
  }
}

void BM_SeekForward0To200(benchmark::State& state) { seekBetween(state, 0.0, 200.0); }
void BM_SeekBack200To10(benchmark::State& state) { seekBetween(state, 200.0, 10.0); }
BENCHMARK(BM_SeekForward0To200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekBack200To10)->Unit(benchmark::kMillisecond);

// The whole show at 2 frames a second, drawn, 20 times over as a loop runs
// it: restarted where it ends.
void BM_LoopMemory20(benchmark::State& state) {
  if (!openShow()) {
    state.SkipWithError("no offscreen host");
    return;
  }
  constexpr int loops = 20;
  constexpr int fps = 2;
  for (auto _ : state) {
    long afterFirst = 0;
    long highest = 0;
    for (int loop = 0; loop < loops; ++loop) {
      restartShow();
      for (int n = 0; showFrameShown(showFrameTime(n, fps)); ++n) runShowFrame(showFrameTime(n, fps), n);
      const long now = residentKb();
      std::fprintf(stderr, "loop %2d: %ld kB resident\n", loop + 1, now);
      if (loop == 0) afterFirst = now;
      if (now > highest) highest = now;
      if (loop == loops - 1) {
        state.counters["rss_kB_loop1"] = static_cast<double>(afterFirst);
        state.counters["rss_kB_loop20"] = static_cast<double>(now);
        state.counters["rss_kB_growth"] = static_cast<double>(now - afterFirst);
        state.counters["rss_kB_highest"] = static_cast<double>(highest);
      }
    }
  }
}
BENCHMARK(BM_LoopMemory20)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--data") != 0) continue;
    if (chdir(argv[i + 1]) != 0) {
      std::fprintf(stderr, "seek_bench: cannot enter %s\n", argv[i + 1]);
      return 2;
    }
    for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
    argc -= 2;
    break;
  }
  keepFreedMemory(); // as the programs do
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
