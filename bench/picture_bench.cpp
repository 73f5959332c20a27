// Decoding a 256 x 256 32-bit TGA picture, the size of the show's scene
// pictures, with loadPicture: one read into one buffer and the swap of red
// and blue. The file is written by the benchmark into a temporary folder.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/picture.h"

namespace {

constexpr int side = 256;

std::string picturePath;

bool writePicture(const std::string& path) {
  std::vector<std::uint8_t> bytes(18 + side * side * 4);
  bytes[2] = 2; // uncompressed true colour
  bytes[12] = side & 0xFF;
  bytes[13] = side >> 8;
  bytes[14] = side & 0xFF;
  bytes[15] = side >> 8;
  bytes[16] = 32;
  bytes[17] = 0x28; // 8 alpha bits, first row on top
  for (std::size_t i = 18; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

// loadPicture logs every file on standard output; the log goes to /dev/null
// while the benchmark runs so that only the results are printed.
int silenceStdout() {
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  return saved;
}

void restoreStdout(int saved) {
  std::fflush(stdout);
  if (saved < 0) return;
  dup2(saved, STDOUT_FILENO);
  close(saved);
}

void decodePicture(benchmark::State& state) {
  Picture picture;
  const int saved = silenceStdout();
  for (auto _ : state) {
    loadPicture(picture, picturePath.c_str());
    benchmark::DoNotOptimize(picture.pixels);
  }
  restoreStdout(saved);
  if (picture.width != side || picture.height != side || picture.bitsPerPixel != 32) {
    state.SkipWithError("the picture did not decode");
  }
  state.SetBytesProcessed(state.iterations() * side * side * 4);
}
BENCHMARK(decodePicture)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  char folder[] = "/tmp/vorex-picture-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    std::printf("picture: cannot make a temporary folder\n");
    return EXIT_FAILURE;
  }
  picturePath = std::string(folder) + "/picture.tga";
  if (!writePicture(picturePath)) {
    std::printf("picture: cannot write %s\n", picturePath.c_str());
    return EXIT_FAILURE;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(picturePath.c_str());
  rmdir(folder);
  return EXIT_SUCCESS;
}
