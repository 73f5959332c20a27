#include "tools/capture/capture_options.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platforms/linux/offscreen/offscreen.h"
#include "host/shared/fixed_rate.h"

namespace {

// Tolerance for demo times given in decimal: 1.7 s at 10 fps is frame 17.
constexpr double timeSlack = 1e-9;

bool readInt(const char* text, long low, long high, int& value) {
  errno = 0;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || n < low || n > high) return false;
  value = static_cast<int>(n);
  return true;
}

bool readSeconds(const char* text, double& value) {
  errno = 0;
  char* end = nullptr;
  const double seconds = std::strtod(text, &end);
  if (end == text || *end != '\0' || errno != 0 || !std::isfinite(seconds)) return false;
  if (seconds < 0.0 || seconds > showLength) return false;
  value = seconds;
  return true;
}

bool readSize(const char* text, int& width, int& height) {
  const char* cross = std::strchr(text, 'x');
  if (!cross) return false;
  const std::string w(text, cross);
  return readInt(w.c_str(), 16, offscreenMaxSize, width) && readInt(cross + 1, 16, offscreenMaxSize, height);
}

bool reject(std::string& message, const std::string& why) {
  message = why;
  return false;
}

} // namespace

const char* captureUsage() {
  return "usage: vorexcap [options]\n"
         "Renders the vorex show frame by frame at a fixed rate, without a display or\n"
         "a sound device, and writes a video with the music (through ffmpeg).\n"
         "\n"
         "  --fps N        frames per second (default 60)\n"
         "  --size WxH     frame size, 16 to 4096 each (default 640x480); a size that is not\n"
         "                 4:3 gets the largest 4:3 picture that fits, with black bars\n"
         "  --from S       first second of demo time (default 0)\n"
         "  --to S         capture the frames before this second (default 202: the whole show)\n"
         "  --out FILE     the video: H.264 with the music (default vorex.mp4)\n"
         "  --png DIR      write numbered PNG frames into DIR instead (also the video if\n"
         "                 --out is given too); needs no ffmpeg\n"
         "  --data DIR     the show's data folder (default: the current folder)\n"
         "  --help         this text\n"
         "  --version      the version of vorex\n"
         "\n"
         "Frame n shows demo time n / fps with n frames before it, so every run gives the\n"
         "same frames; with --from the frames before it are rendered too (not written).\n"
         "Progress goes to standard error. Exit status: 0 done, 1 failed, 2 bad options.\n";
}

bool parseCaptureOptions(int argc, char** argv, CaptureOptions& options, std::string& message) {
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    const char* value = nullptr;
    const size_t equals = name.find('=');
    if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = argv[i] + equals + 1;
      name.resize(equals);
    }
    if (name == "--help" || name == "-h") {
      if (value) return reject(message, "--help takes no value");
      options.help = true;
      continue;
    }
    if (name == "--version") {
      if (value) return reject(message, "--version takes no value");
      options.version = true;
      continue;
    }
    const bool known = name == "--fps" || name == "--size" || name == "--from" || name == "--to" ||
                       name == "--out" || name == "--png" || name == "--data";
    if (!known) return reject(message, "unknown option '" + name + "'");
    if (!value) {
      if (i + 1 >= argc) return reject(message, name + " needs a value");
      value = argv[++i];
    }
    if (name == "--fps") {
      if (!readInt(value, 1, 1000, options.fps)) {
        return reject(message, "--fps wants a whole number from 1 to 1000, not '" + std::string(value) + "'");
      }
    } else if (name == "--size") {
      if (!readSize(value, options.width, options.height)) {
        return reject(message, "--size wants WIDTHxHEIGHT, each from 16 to 4096, not '" + std::string(value) + "'");
      }
    } else if (name == "--from" || name == "--to") {
      double& seconds = name == "--from" ? options.from : options.to;
      if (!readSeconds(value, seconds)) {
        return reject(message, name + " wants seconds from 0 to 202, not '" + std::string(value) + "'");
      }
    } else if (*value == '\0') {
      return reject(message, name + " needs a non-empty value");
    } else if (name == "--out") {
      options.out = value;
    } else if (name == "--png") {
      options.png = value;
    } else {
      options.data = value;
    }
  }
  if (options.help || options.version) return true;
  if (options.from >= options.to) return reject(message, "--from must be before --to");
  if (firstCaptureFrame(options) >= endCaptureFrame(options)) {
    return reject(message, "no frame between --from and --to at this --fps");
  }
  const bool video = !options.out.empty() || options.png.empty();
  if (!options.out.empty() && videoContainer(options.out).empty()) {
    return reject(message, "--out wants a .mp4, .m4v, .mov or .mkv file, not '" + options.out + "'");
  }
  if (video && (options.width % 2 != 0 || options.height % 2 != 0)) {
    return reject(message, "the video (H.264, yuv420p) needs an even width and height");
  }
  return true;
}

std::string videoContainer(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return "";
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return "mp4";
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "mp4" || extension == "m4v") return "mp4";
  if (extension == "mov") return "mov";
  if (extension == "mkv") return "matroska";
  return "";
}

int firstCaptureFrame(const CaptureOptions& options) {
  return static_cast<int>(std::ceil(options.from * options.fps - timeSlack));
}

int endCaptureFrame(const CaptureOptions& options) {
  int end = static_cast<int>(std::ceil(options.to * options.fps - timeSlack));
  // The programs end at the first frame whose single-precision time reaches
  // the end of the show, without showing it.
  while (end > 0 && !showFrameShown(showFrameTime(end - 1, options.fps))) --end;
  return end;
}
