// One frame's particle motion: the cloud field's 3000 particles and both
// fountains' 600 each. The swarm turns its sprites inside drawSwarm (the turn
// feeds the vertex batch directly), so the swarm is timed as a whole draw on
// the offscreen host, with the clear it needs and glFinish.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "assets/picture.h"
#include "effects/cloud_field.h"
#include "effects/fountains.h"
#include "effects/swarm.h"
#include "core/demo_state.h"
#include "host/shared/display.h"
#include "platforms/linux/offscreen/offscreen.h"

namespace {

void cloudMotion(benchmark::State& state) {
  initCloudField();
  for (auto _ : state) {
    moveCloudField();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * cloudCount);
}
BENCHMARK(cloudMotion)->Unit(benchmark::kMicrosecond);

void fountainMotion(benchmark::State& state) {
  initFountains();
  for (auto _ : state) {
    moveFountains(true, true);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 2 * fountainCount);
}
BENCHMARK(fountainMotion)->Unit(benchmark::kMicrosecond);

OffscreenHost host;
bool hostOpen = false;

// An opaque 32 x 32 sprite: every texel passes the swarm's alpha test.
void uploadSprite() {
  static std::array<std::uint8_t, 32 * 32 * 4> texels;
  for (std::size_t i = 0; i < texels.size(); i += 4) {
    texels[i] = 200;
    texels[i + 1] = 150;
    texels[i + 2] = 100;
    texels[i + 3] = 255;
  }
  uploadTexture(&textureNames[sceneSlot], 32, 32, 32, texels.data());
}

// The swarm as scene 4 shows it: camera at -1, the spins advancing.
void swarmFrame(benchmark::State& state) {
  if (!hostOpen) {
    state.SkipWithError("no offscreen host");
    return;
  }
  initSwarm();
  cameraX = 0.0f;
  cameraZ = -1.0f;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    spinX += 0.3f;
    spinY += 0.6f;
    spinZ += 0.9f;
    drawSwarm();
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * swarmCount);
}
BENCHMARK(swarmFrame)->Unit(benchmark::kMicrosecond);

// The clear and finish alone: what swarmFrame costs without the swarm.
void emptyFrame(benchmark::State& state) {
  if (!hostOpen) {
    state.SkipWithError("no offscreen host");
    return;
  }
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
  }
}
BENCHMARK(emptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  hostOpen = openOffscreenHost(host, 640, 480);
  if (hostOpen) {
    initGlState();
    reshape(640, 480);
    uploadSprite();
  } else {
    std::printf("particles: no offscreen host (%s): the swarm is not timed\n", host.error);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (hostOpen) closeOffscreenHost(host);
  return EXIT_SUCCESS;
}
