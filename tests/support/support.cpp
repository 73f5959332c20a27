/*
 * Implements the test helpers declared in support.h. ensureGlWindow creates one GL window per
 * process and resets its state on each call, and the pixel readers then read that window's back
 * buffer. captureStdout redirects file descriptor 1 into a temporary file for the length of a
 * call. TempDir and ScopedChdir tie a folder and the working directory to an object's lifetime.
 * makeTga builds image bytes, and waitUntil polls a condition against a steady clock.
 */
#include "support.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "host/shared/display.h"

namespace testing_support {

void ensureGlWindow() {
  // Zero means no window yet, so glutInit runs only on the first call and later tests reuse the
  // same window and context.
  static int window = 0;
  if (window == 0) {
    int argc = 1;
    char name[] = "vorex-test";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(640, 480);
    glutInitWindowPosition(0, 0);
    window = glutCreateWindow("vorex");
    windowId = window;
  }
  glutSetWindow(window);
  glDrawBuffer(GL_BACK);
  glReadBuffer(GL_BACK);
  // With an alignment of 1, rows are tightly packed, so buffers sized width times height times
  // channels match what GL reads and writes for any width.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Back to what start-up leaves, whatever the previous test did.
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_LIGHTING);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor4f(1, 1, 1, 1);
  // These reapply the start-up GL state and projection for the fixed 640 x 480 window size.
  initGlState();
  reshape(640, 480);
  glFinish();
}

std::vector<std::uint8_t> readBackBuffer(int width, int height) {
  // Widening to size_t before multiplying keeps large sizes from overflowing int; 640 x 480 gives
  // 1,228,800 bytes.
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

std::array<std::uint8_t, 4> readPixel(int x, int y) {
  std::array<std::uint8_t, 4> pixel{};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
  return pixel;
}

std::string captureStdout(const std::function<void()>& fn) {
  // Flushing here keeps output buffered before the call out of the capture; the flush after fn
  // pushes fn's output into the file before descriptor 1 is restored.
  std::fflush(stdout);
  char path[] = "/tmp/vorex-stdout-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) throw std::runtime_error("mkstemp");
  int saved = dup(1);
  dup2(fd, 1);
  fn();
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  close(fd);
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  unlink(path);
  return text;
}

TempDir::TempDir() {
  char pattern[] = "/tmp/vorex-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::string command = "rm -rf '" + path_ + "'";
  if (std::system(command.c_str()) != 0) {
  }
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(file(name), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  std::ofstream out(file(name), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ScopedChdir::ScopedChdir(const std::string& dir) {
  char buffer[4096];
  // If getcwd fails, previous_ stays empty and the destructor leaves the working directory as it
  // is.
  if (getcwd(buffer, sizeof buffer)) previous_ = buffer;
  if (chdir(dir.c_str()) != 0) throw std::runtime_error("chdir " + dir);
}

ScopedChdir::~ScopedChdir() {
  if (!previous_.empty() && chdir(previous_.c_str()) != 0) {
  }
}

std::vector<std::uint8_t> makeTga(int width, int height, int bitsPerPixel,
                                  const std::vector<std::uint8_t>& pixels, std::uint8_t descriptor) {
  std::vector<std::uint8_t> bytes(18 + pixels.size(), 0);
  bytes[2] = 2; // uncompressed true colour
  // Width and height are stored low byte first, so a width of 640 becomes 0x80 then 0x02.
  bytes[12] = static_cast<std::uint8_t>(width & 0xff);
  bytes[13] = static_cast<std::uint8_t>((width >> 8) & 0xff);
  bytes[14] = static_cast<std::uint8_t>(height & 0xff);
  bytes[15] = static_cast<std::uint8_t>((height >> 8) & 0xff);
  bytes[16] = static_cast<std::uint8_t>(bitsPerPixel);
  bytes[17] = descriptor;
  std::copy(pixels.begin(), pixels.end(), bytes.begin() + 18);
  return bytes;
}

bool waitUntil(const std::function<bool()>& condition, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (;;) {
    if (condition()) return true;
    // One last check after the deadline counts a condition that came true during the final sleep.
    if (Clock::now() >= deadline) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

} // namespace testing_support
