// Shared by the offscreen-host and capture tests: running the tools, a data
// folder to run them in, raw frames to compare.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/support.h"

namespace capture_fixture {

inline const std::string binaryDir = VOREX_BINARY_DIR;
inline const std::string vorexcap = binaryDir + "/tools/capture/vorexcap";
inline const std::string vorexframes = binaryDir + "/tools/frames/vorexframes";

struct Outcome {
  int status = -1; // exit status, or -1 when the command did not exit normally
  std::string output; // standard output and standard error together
};

inline Outcome runCommand(const std::string& command) {
  Outcome outcome;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, n);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  return outcome;
}

inline bool fileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

inline std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A PNG frame as raw RGB, decoded by ffmpeg (lossless).
inline std::vector<std::uint8_t> decodePng(const std::string& png, const std::string& scratch) {
  const std::string raw = scratch + ".rgb";
  const Outcome decoded = runCommand("ffmpeg -v error -y -i '" + png + "' -f rawvideo -pix_fmt rgb24 '" + raw + "'");
  if (decoded.status != 0) return {};
  return readFile(raw);
}

// How many colours a frame has (a blank frame has one).
inline size_t colourCount(const std::vector<std::uint8_t>& rgb) {
  std::vector<bool> seen(1u << 24, false);
  size_t count = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    const unsigned key = (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
    if (!seen[key]) {
      seen[key] = true;
      ++count;
    }
  }
  return count;
}

// Pixels that differ between two frames of the same size.
inline size_t differingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size()) return static_cast<size_t>(-1);
  size_t count = 0;
  for (size_t i = 0; i + 2 < a.size(); i += 3) {
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++count;
  }
  return count;
}

// A picture of w x h with a pattern that shows every texel and some
// transparent corners (the sprites test their alpha).
inline std::vector<std::uint8_t> patternTga(int w, int h, int seed) {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int dx = 2 * x - w;
      const int dy = 2 * y - h;
      const bool inside = dx * dx + dy * dy < w * h;
      pixels.push_back(static_cast<std::uint8_t>((x * 7 + seed * 40) & 255)); // blue
      pixels.push_back(static_cast<std::uint8_t>((y * 5 + seed * 13) & 255)); // green
      pixels.push_back(static_cast<std::uint8_t>(((x ^ y) + seed * 71) & 255)); // red
      pixels.push_back(inside ? 255 : 0);
    }
  }
  return testing_support::makeTga(w, h, 32, pixels, 0x28); // 8 alpha bits, top row first
}

// A small data folder: every picture the timeline shows, and music that is
// silent for its first second, then a tone (so a shifted start can be heard).
// No catalogue: the show runs without models.
class SmallDataSet {
public:
  SmallDataSet() {
    const char* words[] = {"txt_wel",  "txt_come",  "txt_to",  "txt_our",   "txt_demo", "txt_for",
                           "txt_fimo", "txt_qo",    "txt_from", "txt_mib",  "txt_kelbo", "txt_two",
                           "txt_weeks", "txt_of",   "txt_hard", "txt_work", "txt_we",   "txt_are",
                           "txt_tired", "txt_let",  "txt_us",  "txt_sleep"};
    int seed = 0;
    for (const char* word : words) folder_.write(std::string(word) + ".tga", patternTga(64, 32, ++seed));
    for (const char* picture : {"light4", "light3", "mibkelbo", "vorexm", "greetsc", "tolv", "shout", "cloud", "vball"}) {
      folder_.write(std::string(picture) + ".tga", patternTga(256, 256, ++seed));
    }
    musicMade_ = runCommand("ffmpeg -v error -y -f lavfi -i sine=frequency=440:duration=12 "
                            "-af \"volume='if(lt(t,1),0,1)':eval=frame\" -c:a libmp3lame -b:a 64k '" +
                            folder_.file("vorexwav.mp3") + "'")
                     .status == 0;
  }
  const std::string& path() const { return folder_.path(); }
  bool musicMade() const { return musicMade_; }

private:
  testing_support::TempDir folder_;
  bool musicMade_ = false;
};

// The project's data set when it has been built, otherwise a small one.
inline std::string showDataFolder() {
  const std::string built = binaryDir + "/data";
  if (fileExists(built + "/data.txt") && fileExists(built + "/mibkelbo.tga")) return built;
  static SmallDataSet small;
  return small.path();
}

} // namespace capture_fixture
