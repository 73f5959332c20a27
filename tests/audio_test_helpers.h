// Sound files made by the audio tests themselves: a tone as WAV, the same
// tone encoded to MP3 with the lame command, a tiny four-channel module, and
// a look at raw 16-bit stereo output.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support.h"

namespace audio_test {

constexpr int outputRate = 44100;
constexpr int outputFrameBytes = 4; // 16-bit stereo

inline void put16(std::vector<std::uint8_t>& bytes, int value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xff));
  bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

inline void put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  put16(bytes, static_cast<int>(value & 0xffff));
  put16(bytes, static_cast<int>(value >> 16));
}

// A 16-bit stereo PCM WAV file with a sine of the given peak (0 to 32767).
inline std::vector<std::uint8_t> makeToneWav(double seconds, double hertz, int peak, int rate = outputRate) {
  int frames = static_cast<int>(seconds * rate);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(44 + static_cast<size_t>(frames) * 4);
  auto text = [&](const char* four) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(four[i]));
  };
  text("RIFF");
  put32(bytes, 36 + static_cast<std::uint32_t>(frames) * 4);
  text("WAVE");
  text("fmt ");
  put32(bytes, 16);
  put16(bytes, 1); // PCM
  put16(bytes, 2);
  put32(bytes, static_cast<std::uint32_t>(rate));
  put32(bytes, static_cast<std::uint32_t>(rate) * 4);
  put16(bytes, 4);
  put16(bytes, 16);
  text("data");
  put32(bytes, static_cast<std::uint32_t>(frames) * 4);
  for (int i = 0; i < frames; ++i) {
    int sample = static_cast<int>(std::lround(peak * std::sin(2.0 * M_PI * hertz * i / rate)));
    put16(bytes, sample);
    put16(bytes, sample);
  }
  return bytes;
}

inline void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Encodes a tone to MP3 at path with lame; false if lame failed.
inline bool makeToneMp3(const std::string& path, double seconds, double hertz, int peak) {
  std::string source = path + ".source.wav";
  writeFile(source, makeToneWav(seconds, hertz, peak));
  std::string command = "lame --quiet -b 192 '" + source + "' '" + path + "'";
  bool ok = std::system(command.c_str()) == 0;
  std::remove(source.c_str());
  return ok;
}

// A ProTracker module ("M.K.", 31 samples, 4 channels): one looping square
// wave sample and one pattern that starts it on the first row.
inline std::vector<std::uint8_t> makeModule() {
  std::vector<std::uint8_t> bytes(20, 0); // title
  for (int sample = 0; sample < 31; ++sample) {
    std::vector<std::uint8_t> header(30, 0);
    if (sample == 0) {
      header[22] = 0; header[23] = 32; // length in words
      header[25] = 64;                 // volume
      header[26] = 0; header[27] = 0;  // loop start
      header[28] = 0; header[29] = 32; // loop length in words
    } else {
      header[29] = 1;
    }
    bytes.insert(bytes.end(), header.begin(), header.end());
  }
  bytes.push_back(1);   // song length
  bytes.push_back(127);
  bytes.insert(bytes.end(), 128, 0); // order table: pattern 0
  bytes.insert(bytes.end(), {'M', '.', 'K', '.'});
  std::vector<std::uint8_t> pattern(64 * 4 * 4, 0);
  int period = 428; // C-2
  pattern[0] = static_cast<std::uint8_t>(period >> 8);
  pattern[1] = static_cast<std::uint8_t>(period & 0xff);
  pattern[2] = 1 << 4; // sample 1, no effect
  bytes.insert(bytes.end(), pattern.begin(), pattern.end());
  for (int i = 0; i < 64; ++i) bytes.push_back(static_cast<std::uint8_t>(i < 32 ? 100 : -100));
  return bytes;
}

// Runs fn and returns what it wrote to standard error.
inline std::string captureStderr(const std::function<void()>& fn) {
  std::fflush(stderr);
  char path[] = "/tmp/vorex-stderr-XXXXXX";
  int file = mkstemp(path);
  if (file < 0) return "(mkstemp failed)";
  int saved = dup(2);
  dup2(file, 2);
  fn();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(file);
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  unlink(path);
  return text;
}

inline long fileSize(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

// Waits until the file holds at least size bytes: the disk driver writes at
// the pace of real time, slower on a busy machine, so the deadline is generous.
inline bool waitForFileSize(const std::string& path, long size) {
  return testing_support::waitUntil([&] { return fileSize(path) >= size; }, 120.0);
}

// The left channel of raw 16-bit stereo output, from a byte offset on.
inline std::vector<int> leftChannel(const std::vector<std::uint8_t>& raw, long offset) {
  std::vector<int> samples;
  for (long i = offset; i + 3 < static_cast<long>(raw.size()); i += outputFrameBytes)
    samples.push_back(static_cast<std::int16_t>(raw[i] | (raw[i + 1] << 8)));
  return samples;
}

struct Measure {
  int peak = 0;
  double rms = 0;
  double crossingsPerSecond = 0; // twice the tone's frequency
};

inline Measure measure(const std::vector<int>& samples, long from, long count) {
  Measure m;
  long end = std::min<long>(from + count, static_cast<long>(samples.size()));
  double sum = 0;
  int crossings = 0;
  for (long i = from; i < end; ++i) {
    m.peak = std::max(m.peak, std::abs(samples[i]));
    sum += static_cast<double>(samples[i]) * samples[i];
    if (i > from && (samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  if (end > from) {
    m.rms = std::sqrt(sum / (end - from));
    m.crossingsPerSecond = crossings * static_cast<double>(outputRate) / (end - from);
  }
  return m;
}

// Index of the first sample above the threshold, or -1.
inline long firstSound(const std::vector<int>& samples, int threshold) {
  for (long i = 0; i < static_cast<long>(samples.size()); ++i)
    if (std::abs(samples[i]) > threshold) return i;
  return -1;
}

} // namespace audio_test
