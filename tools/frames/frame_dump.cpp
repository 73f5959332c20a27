// vorexframes: renders the show at a fixed frame rate through the offscreen
// host or through a GLUT window, and writes chosen frames as raw RGB files
// (rows top-down). The tests compare the two hosts with it. Its options are
// the table below, which vorexframes --help lists.
#include <GL/freeglut.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/scene_pictures.h"
#include "core/facts.h"
#include "platforms/linux/offscreen/offscreen.h"
#include "host/picture/picture_choice.h"
#include "host/shared/fixed_rate.h"
#include "host/shared/frame_readback.h"
#include "core/platform.h"
#include "host/shared/options.h"
#include "host/player/player.h"
#include "host/picture/present.h"
#include "host/shared/start_up.h"

namespace {

// The highest frame number a list may hold.
constexpr int lastListedFrame = 1000000;

struct DumpOptions {
  std::string host; // "offscreen" or "window"; empty: not given
  int width = showWidth;
  int height = showHeight;
  bool sizeGiven = false;
  bool display = false; // width x height is a display the show is presented on
  int fps = 10;
  bool only = false;
  std::string data = ".";
  std::string prefix;
  std::string frameList; // "0,45,120"
  std::string picture = "original";
  int samples = enhancedSamples;
  bool seek = false;
  int then = 0;
  std::vector<int> frames;
};

constexpr Option<DumpOptions> dumpOptions[] = {
    choiceOption("--host", &DumpOptions::host, "offscreen|window",
                 "draw through the offscreen host or a GLUT window"),
    textOption("--frames", &DumpOptions::frameList, "N[,N...]", "the frames to write, by number, in any order"),
    textOption("--out", &DumpOptions::prefix, "PREFIX", "frame n goes to PREFIXn.rgb"),
    wholeOption("--fps", &DumpOptions::fps, 1, 1000, "F", "frames per second (default {default})"),
    sizeOption("--size", &DumpOptions::width, &DumpOptions::height, {1, 1}, {offscreenMaxSize, offscreenMaxSize},
               "WxH", "frame size, {low} to {high} each (default {default})", &DumpOptions::sizeGiven),
    sizeOption("--display", &DumpOptions::width, &DumpOptions::height, {1, 1}, {offscreenMaxSize, offscreenMaxSize},
               "WxH",
               "draw as the full-screen window does on a display of\n"
               "this size: the show scaled into the largest 4:3\n"
               "area, with bars; the frames written are the display",
               &DumpOptions::display),
    textOption("--data", &DumpOptions::data, "DIR", "the show's data folder (default: the current folder)"),
    flagOption("--only", &DumpOptions::only, "run just the listed frames, not all up to the last"),
    choiceOption("--picture", &DumpOptions::picture, pictureWords,
                 "the picture the programs' --picture chooses\n"
                 "(default {default}); enhanced draws every scene\n"
                 "at the size's 4:3 area, multisampled in a window"),
    flagOption("--seek", &DumpOptions::seek,
               "reach each listed frame, in the order listed, by a\n"
               "seek as the player's: the show run again from its\n"
               "start unseen at 60 frames a second (--fps is 60)"),
    wholeOption("--then", &DumpOptions::then, 0, 1000, "K",
                "with --seek: K more frames drawn after each and\nwritten too (default {default})"),
    wholeOption("--samples", &DumpOptions::samples, 0, 16, "N",
                "the enhanced picture's multisampling in a window,\n"
                "0 for none (default {default})"),
};

std::string dumpUsage() {
  return optionUsage("usage: vorexframes --host offscreen|window --frames N[,N...] --out PREFIX\n"
                     "                   [options]\n"
                     "Renders the show at a fixed frame rate and writes chosen frames as raw RGB\n"
                     "(rows top-down).\n"
                     "\n",
                     dumpOptions,
                     "\n"
                     "Frame n has demo time n / fps and n frames before it. All frames from 0 to the\n"
                     "last one listed are run, as in a real show, unless --only.\n");
}

int refuse(const std::string& why) { return refuseOptions("vorexframes", why); }

bool parseFrames(const std::string& text, std::vector<int>& frames) {
  const char* at = text.c_str();
  while (*at) {
    char* end = nullptr;
    const long n = std::strtol(at, &end, 10);
    if (end == at || n < 0 || n > lastListedFrame) return false;
    frames.push_back(static_cast<int>(n));
    at = end;
    if (*at == ',') ++at;
    else if (*at) return false;
  }
  return !frames.empty();
}

// Reads the command line; -1 when the frames are to be dumped, otherwise the
// exit status.
int readCommandLine(int argc, char** argv, DumpOptions& options) {
  OptionsAsked asked;
  std::string message;
  if (!parseOptions(argc, argv, dumpOptions, options, asked, message)) return refuse(message);
  if (asked.help || asked.version) return answerAsked(asked, "vorexframes", VOREX_VERSION, dumpUsage());
  if (options.host.empty() || options.frameList.empty() || options.prefix.empty()) {
    return refuse("--host, --frames and --out are needed");
  }
  if (options.sizeGiven && options.display) return refuse("--size and --display exclude each other");
  if (!parseFrames(options.frameList, options.frames)) {
    return refuse("--frames wants frame numbers from 0 to " + std::to_string(lastListedFrame) +
                  " split by commas, not '" + options.frameList + "'");
  }
  if (options.seek) options.fps = seekFps;
  else std::sort(options.frames.begin(), options.frames.end());
  return -1;
}

void ignoreRedisplay() {}

// A window's GL finds its framebuffer calls through GLUT, as the programs'.
void* findGlutFunction(const char* name) { return reinterpret_cast<void*>(glutGetProcAddress(name)); }

// The GL errors a frame left, named; empty when there were none.
std::string frameErrors() {
  std::string errors;
  for (GLenum error = glGetError(); error != GL_NO_ERROR && errors.size() < 64; error = glGetError()) {
    char code[16];
    std::snprintf(code, sizeof code, " 0x%04x", error);
    errors += code;
  }
  return errors;
}

bool writeFrame(const std::string& prefix, int index, const std::vector<std::uint8_t>& rgb) {
  const std::string path = prefix + std::to_string(index) + ".rgb";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
  return std::fclose(file) == 0 && written;
}

// The frames are written where --out said from the folder the tool was
// started in, and the show reads its data from --data. -1 when both are
// settled, otherwise the exit status.
int enterDataFolder(DumpOptions& options) {
  if (options.prefix[0] != '/') {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return refuse("cannot read the current folder");
    options.prefix = std::string(cwd) + "/" + options.prefix;
  }
  if (chdir(options.data.c_str()) != 0) return refuse("cannot enter " + options.data);
  return -1;
}

void openWindow(const DumpOptions& options) {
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
}

// The show's data and the picture asked for, on the context made current.
void startDrawing(const DumpOptions& options, bool window) {
  std::printf("Renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  if (options.display) startPresenter(options.width, options.height);
  if (window) showPresenter.findGlFunction = findGlutFunction;
  showPresenter.samples = options.samples;
  const PictureChoice picture = pictureChoiceFor(options.picture);
  choosePresentScaling(picture.scaling);
  choosePresentEnhanced(picture.enhanced);
  startShowData(options.width, options.height);
  if (showPresenter.enhanced) loadFinerPictures();
}

// Draws frame n, checks it and, when listed, writes it. False on a fault,
// which it reports.
bool drawAndWrite(const DumpOptions& options, bool window, std::vector<std::uint8_t>& rgb, int n, bool listed) {
  runShowFrame(showFrameTime(n, options.fps), n);
  // Every frame drawn, in every picture, leaves the GL without an error.
  if (const std::string errors = frameErrors(); !errors.empty()) {
    std::fprintf(stderr, "vorexframes: GL error%s in frame %d\n", errors.c_str(), n);
    return false;
  }
  if (listed) {
    readFrameRgb(options.width, options.height, rgb.data());
    if (!writeFrame(options.prefix, n, rgb)) {
      std::fprintf(stderr, "vorexframes: cannot write frame %d\n", n);
      return false;
    }
  }
  if (window) glutSwapBuffers();
  return true;
}

// --seek: each listed frame reached as the player's seek reaches it, and the
// --then frames after it.
int dumpSeeks(const DumpOptions& options, bool window, std::vector<std::uint8_t>& rgb) {
  for (int frame : options.frames) {
    replayShowTo(frame);
    for (int n = frame; n <= frame + options.then; ++n) {
      if (!showFrameShown(showFrameTime(n, options.fps))) break;
      if (!drawAndWrite(options, window, rgb, n, true)) return 1;
    }
  }
  return 0;
}

// Every frame up to the last listed one (only the listed ones with --only).
int dumpRun(const DumpOptions& options, bool window, std::vector<std::uint8_t>& rgb) {
  const int last = options.frames.back();
  for (int n = 0; n <= last; ++n) {
    const bool listed = std::binary_search(options.frames.begin(), options.frames.end(), n);
    if (options.only && !listed) continue;
    if (!showFrameShown(showFrameTime(n, options.fps))) break;
    if (!drawAndWrite(options, window, rgb, n, listed)) return 1;
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  DumpOptions options;
  if (const int status = readCommandLine(argc, argv, options); status >= 0) return status;
  if (const int status = enterDataFolder(options); status >= 0) return status;
  const bool window = options.host == "window";

  // Same order as the programs' start-up, so the random source is in step.
  keepFreedMemory(); // as the programs do: the GL driver's per-draw blocks stay mapped
  startShowTables();
  OffscreenHost offscreen;
  if (window) {
    openWindow(options);
  } else if (!openOffscreenHost(offscreen, options.width, options.height)) {
    std::fprintf(stderr, "vorexframes: %s\n", offscreen.error);
    return 1;
  }
  startDrawing(options, window);

  std::vector<std::uint8_t> rgb(static_cast<size_t>(options.width) * options.height * 3);
  return options.seek ? dumpSeeks(options, window, rgb) : dumpRun(options, window, rgb);
}
