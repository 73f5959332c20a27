// Helpers for the data set tests: run vorexdata into a folder, read its files.
#pragma once

#include <sys/wait.h>

#include <cstddef>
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
// Uncompressed files (type 2) and run-length ones (type 10) are read; a
// run-length file's pixels are decoded.
struct Tga {
  bool complete = false; // header present and exactly width * height * 4 pixel bytes after it
  bool packetsWithinRows = true; // run-length: no packet runs on into the next row
  int idLength = 0, colourMapType = 0, imageType = 0;
  int width = 0, height = 0, bits = 0, descriptor = 0;
  std::vector<std::uint8_t> pixels;
  const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Decodes 32-bit run-length packets from bytes[at...] into tga.pixels: true
// when they give exactly the picture's pixels and end with the file.
inline bool decodeRunLength(const std::vector<std::uint8_t>& bytes, size_t at, Tga& tga) {
  const size_t pixelCount = static_cast<size_t>(tga.width) * tga.height;
  tga.pixels.clear();
  tga.pixels.reserve(pixelCount * 4);
  while (tga.pixels.size() < pixelCount * 4) {
    if (at >= bytes.size()) return false;
    const int header = bytes[at++];
    const size_t count = static_cast<size_t>(header & 0x7F) + 1;
    const size_t done = tga.pixels.size() / 4;
    if (done + count > pixelCount) return false;
    if (tga.width > 0 && done / tga.width != (done + count - 1) / tga.width) tga.packetsWithinRows = false;
    const size_t stored = (header & 0x80) ? 4 : count * 4;
    if (at + stored > bytes.size()) return false;
    for (size_t i = 0; i < count; ++i) {
      const size_t from = at + ((header & 0x80) ? 0 : i * 4);
      tga.pixels.insert(tga.pixels.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                        bytes.begin() + static_cast<std::ptrdiff_t>(from + 4));
    }
    at += stored;
  }
  return at == bytes.size();
}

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
  if (tga.imageType == 10) {
    // Packets start right after the header only without an ID field or colour map.
    tga.complete = tga.bits == 32 && tga.idLength == 0 && tga.colourMapType == 0 && decodeRunLength(bytes, 18, tga);
    if (!tga.complete) tga.pixels.clear();
    return tga;
  }
  const size_t expected = static_cast<size_t>(tga.width) * tga.height * 4;
  tga.complete = tga.bits == 32 && bytes.size() == 18 + expected;
  if (tga.complete) tga.pixels.assign(bytes.begin() + 18, bytes.end());
  return tga;
}

inline bool powerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

} // namespace data_test
