// vorexframes: renders the show at a fixed frame rate through the offscreen
// host or through a GLUT window, and writes chosen frames as raw RGB files
// (rows top-down). The tests compare the two hosts with it.
//
//   vorexframes --host offscreen|window --frames 0,45,120 --out PREFIX
//               [--fps 10] [--size 640x480 | --display WxH] [--data DIR] [--only]
//
// --display WxH draws as the full-screen window on a display of that size
// does: the show at 640 x 480, scaled into the largest 4:3 area with bars;
// the frames written are the whole display.
//
// Frame n has demo time n / fps and n frames before it. All frames from 0 to
// the last one listed are run, as in a real show, unless --only runs just the
// listed ones. Frame n is written to PREFIX<n>.rgb.
#include <GL/freeglut.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platforms/linux/offscreen/offscreen.h"
#include "host/shared/fixed_rate.h"
#include "host/shared/frame_readback.h"
#include "host/shared/heap_policy.h"
#include "host/shared/present.h"
#include "host/shared/start_up.h"

namespace {

struct DumpOptions {
  bool window = false;
  int width = 640;
  int height = 480;
  bool display = false; // width x height is a display the show is presented on
  int fps = 10;
  bool only = false;
  std::string data = ".";
  std::string prefix;
  std::vector<int> frames;
};

constexpr const char* usageText = "usage: vorexframes --host offscreen|window --frames N[,N...] --out PREFIX "
                                  "[--fps F] [--size WxH | --display WxH] [--data DIR] [--only]\n"
                                  "       vorexframes --help\n";

int usage(const char* why) {
  std::fprintf(stderr, "vorexframes: %s\n", why);
  std::fputs(usageText, stderr);
  return 2;
}

bool parseFrames(const char* text, std::vector<int>& frames) {
  const char* at = text;
  while (*at) {
    char* end = nullptr;
    const long n = std::strtol(at, &end, 10);
    if (end == at || n < 0 || n > 1000000) return false;
    frames.push_back(static_cast<int>(n));
    at = end;
    if (*at == ',') ++at;
    else if (*at) return false;
  }
  return !frames.empty();
}

int parse(int argc, char** argv, DumpOptions& options) {
  bool hostGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--version") {
      std::printf("vorexframes %s\n", VOREX_VERSION);
      std::exit(0);
    }
    if (name == "--only") {
      options.only = true;
      continue;
    }
    if (name == "--help" || name == "-h") {
      std::fputs(usageText, stdout);
      std::exit(0);
    }
    if (i + 1 >= argc) return usage(("missing value after " + name).c_str());
    const char* value = argv[++i];
    if (name == "--host") {
      if (std::strcmp(value, "window") == 0) options.window = true;
      else if (std::strcmp(value, "offscreen") != 0) return usage("--host is offscreen or window");
      hostGiven = true;
    } else if (name == "--frames") {
      if (!parseFrames(value, options.frames)) return usage("bad --frames list");
    } else if (name == "--out") {
      options.prefix = value;
    } else if (name == "--fps") {
      options.fps = std::atoi(value);
      if (options.fps < 1 || options.fps > 1000) return usage("bad --fps");
    } else if (name == "--size" || name == "--display") {
      options.display = name == "--display";
      if (std::sscanf(value, "%dx%d", &options.width, &options.height) != 2 || options.width < 1 ||
          options.height < 1 || options.width > 4096 || options.height > 4096) {
        return usage(("bad " + name).c_str());
      }
    } else if (name == "--data") {
      options.data = value;
    } else {
      return usage(("unknown option " + name).c_str());
    }
  }
  if (!hostGiven || options.frames.empty() || options.prefix.empty()) {
    return usage("--host, --frames and --out are needed");
  }
  std::sort(options.frames.begin(), options.frames.end());
  return 0;
}

void ignoreRedisplay() {}

bool writeFrame(const std::string& prefix, int index, const std::vector<std::uint8_t>& rgb) {
  const std::string path = prefix + std::to_string(index) + ".rgb";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
  return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
  DumpOptions options;
  if (const int status = parse(argc, argv, options)) return status;
  if (options.prefix[0] != '/') {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return usage("cannot read the current folder");
    options.prefix = std::string(cwd) + "/" + options.prefix;
  }
  if (chdir(options.data.c_str()) != 0) return usage(("cannot enter " + options.data).c_str());

  // Same order as the programs' start-up, so the random source is in step.
  keepFreedMemory(); // as the programs do: the GL driver's per-draw blocks stay mapped
  startShowTables();
  OffscreenHost offscreen;
  if (options.window) {
    int glutArgc = 1;
    char name[] = "vorexframes";
    char* glutArgv[] = {name, nullptr};
    glutInit(&glutArgc, glutArgv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(options.width, options.height);
    glutInitWindowPosition(0, 0);
    glutCreateWindow("vorex");
    glutDisplayFunc(ignoreRedisplay); // frames are drawn here, not on GLUT's request
    glutMainLoopEvent();
  } else if (!openOffscreenHost(offscreen, options.width, options.height)) {
    std::fprintf(stderr, "vorexframes: %s\n", offscreen.error);
    return 1;
  }
  std::printf("Renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  if (options.display) startPresenter(options.width, options.height);
  startShowData(options.width, options.height);

  std::vector<std::uint8_t> rgb(static_cast<size_t>(options.width) * options.height * 3);
  const int last = options.frames.back();
  for (int n = 0; n <= last; ++n) {
    const bool listed = std::binary_search(options.frames.begin(), options.frames.end(), n);
    if (options.only && !listed) continue;
    const double seconds = showFrameTime(n, options.fps);
    if (!showFrameShown(seconds)) break;
    runShowFrame(seconds, n);
    if (listed) {
      readFrameRgb(options.width, options.height, rgb.data());
      if (!writeFrame(options.prefix, n, rgb)) {
        std::fprintf(stderr, "vorexframes: cannot write frame %d\n", n);
        return 1;
      }
    }
    if (options.window) glutSwapBuffers();
  }
  return 0;
}
