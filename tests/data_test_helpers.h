// Helpers for the data set tests: run vorexdata into a folder, read its files.
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace data_test {

inline std::string toolPath() { return VOREX_BINARY_DIR "/tools/datagen/vorexdata"; }

// Runs the tool; parts is empty (everything) or e.g. "pictures models".
// Returns the exit status, or -1 if it could not be run; what the tool
// printed goes to `output` when given.
inline int runTool(const std::string& folder, const std::string& parts = "", std::string* output = nullptr) {
  const std::string command = "'" + toolPath() + "' '" + folder + "' " + parts + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[512];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
  const int status = pclose(pipe);
  if (output) *output = text;
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

inline std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

// A TGA file as written: the header fields and the pixels, B G R A each.
struct Tga {
  bool complete = false; // header present and exactly width * height * 4 pixel bytes after it
  int idLength = 0, colourMapType = 0, imageType = 0;
  int width = 0, height = 0, bits = 0, descriptor = 0;
  std::vector<std::uint8_t> pixels;
  const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

inline Tga readTga(const std::string& path) {
  Tga tga;
  const std::vector<std::uint8_t> bytes = readFile(path);
  if (bytes.size() < 18) return tga;
  tga.idLength = bytes[0];
  tga.colourMapType = bytes[1];
  tga.imageType = bytes[2];
  tga.width = bytes[12] | (bytes[13] << 8);
  tga.height = bytes[14] | (bytes[15] << 8);
  tga.bits = bytes[16];
  tga.descriptor = bytes[17];
  const size_t expected = static_cast<size_t>(tga.width) * tga.height * 4;
  tga.complete = tga.bits == 32 && bytes.size() == 18 + expected;
  if (tga.complete) tga.pixels.assign(bytes.begin() + 18, bytes.end());
  return tga;
}

inline bool powerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

} // namespace data_test
