// Helpers for the tests: a GL window, captured standard output, temp folders.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Opens (once per process) a 640 x 480 double-buffered RGBA window with a
// depth buffer under the test's X server, makes its context current and
// resets the GL state to what start-up leaves (initGlState, reshape).
void ensureGlWindow();

// Reads the back buffer (where frames are drawn before the swap) as RGBA,
// rows bottom-up as glReadPixels gives them.
std::vector<std::uint8_t> readBackBuffer(int width = 640, int height = 480);
// One pixel of the back buffer, window coordinates from the lower left.
std::array<std::uint8_t, 4> readPixel(int x, int y);

// Polls `condition` until it holds or `seconds` of wall-clock time have
// passed; true when it held. For waiting on another thread or process: the
// deadline is generous so that a busy machine only makes the wait longer.
bool waitUntil(const std::function<bool()>& condition, double seconds = 60.0);

// Runs fn and returns what it wrote to standard output (printf and friends).
std::string captureStdout(const std::function<void()>& fn);

// A fresh empty folder under /tmp, removed when the object goes away.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

private:
  std::string path_;
};

// Changes the working folder for the lifetime of the object (the demo reads
// its data from the working folder).
class ScopedChdir {
public:
  explicit ScopedChdir(const std::string& dir);
  ~ScopedChdir();
  ScopedChdir(const ScopedChdir&) = delete;
  ScopedChdir& operator=(const ScopedChdir&) = delete;

private:
  std::string previous_;
};

// An uncompressed TGA file: 18-byte header then the pixels as given
// (B, G, R[, A] per pixel). By default the descriptor says the top row comes
// first, as in the show's own files, so the pixels load in the order given.
std::vector<std::uint8_t> makeTga(int width, int height, int bitsPerPixel,
                                  const std::vector<std::uint8_t>& pixels, std::uint8_t descriptor = 0x20);

} // namespace testing_support
