// The plasma's pixels: computePlasma (row sums once per row, doubled tables,
// no remainder in the inner loop) against the formula written out per pixel
// with a remainder for every table index; both must give the very same
// buffer before their speed means anything. Then renderPlasma as the show
// calls it, texture update included, on the offscreen host.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "effects/plasma.h"
#include "platforms/linux/offscreen/offscreen.h"

namespace {

constexpr int size = 256;
constexpr std::size_t bufferBytes = size * size * 4;

// Every index reduced modulo 360 on the spot, every pixel summed in full.
void literalPlasma(int columns, int rows, int phaseA, int phaseB, std::uint8_t* pixels) {
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      const int red = sineTable[(3 * phaseA + i + 1) % 360] + sineTable[(3 * phaseA + i + j + 2) % 360] +
                      cosineTable[(11 * phaseB + i + 1) % 360];
      const int green = cosineTable[(12 * phaseB + i + 1) % 360] + sineTable[(3 * phaseA + i + 1) % 360] +
                        cosineTable[(3 * phaseA + i + j + 2) % 360];
      const int blue = sineTable[(16 * phaseA + i + j + 2) % 360] + cosineTable[(16 * phaseA + i + 1) % 360] +
                       sineTable[(4 * phaseB + i + 1) % 360];
      const int sums[3] = {red, green, blue};
      std::uint8_t* p = pixels + (i * size + j) * 4;
      for (int k = 0; k < 3; ++k) {
        const int v = sums[k] / 3;
        p[k] = static_cast<std::uint8_t>(v < 0 ? 0 : v / 128);
      }
      p[3] = 0;
    }
  }
}

bool samePixels() {
  std::vector<std::uint8_t> fast(bufferBytes);
  std::vector<std::uint8_t> literal(bufferBytes);
  const int phases[][2] = {{0, 0}, {1, 1}, {7, 3}, {119, 119}, {360, 361}, {1000, 1000}, {4321, 77}, {100000, 99999}};
  for (const auto& phase : phases) {
    std::fill(fast.begin(), fast.end(), 0xEE);
    std::fill(literal.begin(), literal.end(), 0x11);
    computePlasma(size, size, phase[0], phase[1], fast.data());
    literalPlasma(size, size, phase[0], phase[1], literal.data());
    if (fast != literal) {
      std::printf("plasma: computePlasma and the literal formula differ at phases %d, %d\n", phase[0], phase[1]);
      return false;
    }
  }
  std::printf("plasma: computePlasma and the literal formula agree at %zu phase pairs\n", std::size(phases));
  return true;
}

void plasmaPixels(benchmark::State& state) {
  std::vector<std::uint8_t> pixels(bufferBytes);
  int frame = 0;
  for (auto _ : state) {
    computePlasma(size, size, frame, frame, pixels.data());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * size * size);
}
BENCHMARK(plasmaPixels)->Unit(benchmark::kMicrosecond);

void plasmaPixelsLiteral(benchmark::State& state) {
  std::vector<std::uint8_t> pixels(bufferBytes);
  int frame = 0;
  for (auto _ : state) {
    literalPlasma(size, size, frame, frame, pixels.data());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * size * size);
}
BENCHMARK(plasmaPixelsLiteral)->Unit(benchmark::kMicrosecond);

OffscreenHost host;
bool hostOpen = false;
GLuint plasmaTexture = 0;

// renderPlasma as the show calls it: pixels, then the update of a bound
// 256 x 256 texture. glFinish makes the update count where it happens.
void renderPlasmaWithTexture(benchmark::State& state) {
  if (!hostOpen) {
    state.SkipWithError("no offscreen host");
    return;
  }
  std::vector<std::uint8_t> pixels(bufferBytes);
  glBindTexture(GL_TEXTURE_2D, plasmaTexture);
  int frame = 0;
  for (auto _ : state) {
    renderPlasma(size, size, frame, frame, pixels.data());
    glFinish();
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * size * size);
}
BENCHMARK(renderPlasmaWithTexture)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  buildSineTables();
  if (!samePixels()) return EXIT_FAILURE;
  hostOpen = openOffscreenHost(host, 640, 480);
  if (hostOpen) {
    glGenTextures(1, &plasmaTexture);
    glBindTexture(GL_TEXTURE_2D, plasmaTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  } else {
    std::printf("plasma: no offscreen host (%s): the texture update is not timed\n", host.error);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (hostOpen) closeOffscreenHost(host);
  return EXIT_SUCCESS;
}
