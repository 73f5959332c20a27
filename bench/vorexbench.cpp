// vorexbench: how long the show's frames take on this machine.
//
//   vorexbench [--data DIR] [--frames N | --pace MS] [--size WxH] [--csv]
//   vorexbench --picture enhanced [--samples N] [--size WxH] [...]
//   vorexbench --startup [--data DIR] [--repeat N]
//   vorexbench --av dummy|device [--data DIR] [--repeat N]
//
// Runs the show's start-up in the data folder (the current one unless --data
// names another) on the offscreen host at 640 x 480, without audio, then for
// every part of the timeline renders N frames (default 200) at times inside
// its window, all in time order as the show would, and times each frame up
// to glFinish. Prints per part the median and 99th percentile frame time and
// the median's ratio to an empty frame (clear and finish) timed in the same
// run, then the start-up time and the peak resident memory. A part's first
// frame does its once-per-run set-up and is shown apart, not in the
// statistics (in the greeting, so is the first frame of every word).
//
// --pace MS renders instead one frame every MS milliseconds of demo time over
// the whole show, 5 being the show's own timer: every part then gets the
// frames the show draws at full pace, with its particles as far on as the
// viewer sees them (the effects move once per frame, not by the clock).
//
// --size WxH times every part a second way in the same run: as the
// full-screen window draws on a WxH display (the show at 640 x 480 in a
// corner, then scaled into the largest 4:3 area with bars). The frames
// alternate between the two ways, so each part keeps the show's own order
// and both see the same load; each way gets N frames per part. The scaling
// step inside those frames is timed apart too, as its own row.
//
// --picture enhanced makes that second way the enhanced picture instead, on a
// 1440 x 1080 display unless --size names another: the scenes drawn at the
// 4:3 area's own size into the presenter's framebuffer (--samples N
// multisampled, 4 by default, 0 for none), with smooth and finer pictures
// and widened wire-frames, then resolved into the area; the resolve is its
// own row. The two ways draw with different picture looks, so the look is
// switched between frames (textures uploaded again), outside the timing.
//
// --startup times start-up alone, from the exec of a fresh process (dynamic
// linking included) to demo time 0, over N processes (default 5).
//
// --av measures instead how long after playSound the mixer first mixes music,
// on SDL's silent driver (dummy) or on the output the audio layer opens
// (device, which falls back to the silent driver when there is none).
#include <GL/gl.h>
// GL_MAX_SAMPLES is GL 3.0.
#include <GL/glext.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "assets/picture.h"
#include "assets/scene_pictures.h"
#include "audio/music.h"
#include "measure/sdl/mix_watch.h"
#include "platforms/linux/offscreen/offscreen.h"
#include "core/facts.h"
#include "host/shared/fixed_rate.h"
#include "measure/frame_stats.h"
#include "core/platform.h"
#include "host/shared/options.h"
#include "host/picture/present.h"
#include "host/shared/start_up.h"
#include "measure/scene_rows.h"
#include "timeline/scene_table.h"
#include "timeline/scene_trace.h"

namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program's statics are set up, before main: the closest
// this process can see of its own start.
const Clock::time_point processStart = Clock::now();

constexpr int benchWidth = 640;
constexpr int benchHeight = 480;
// The enhanced picture's display unless --size names one: its 4:3 area is
// all of it, 5.06 times the pixels of 640 x 480.
constexpr int enhancedDisplayWidth = 1440;
constexpr int enhancedDisplayHeight = 1080;

struct Options {
  std::string data = ".";
  int frames = 200;
  bool framesGiven = false;
  int paceMs = 0; // --pace: one frame every paceMs of demo time instead
  int displayWidth = 0; // --size: also as the full-screen window on this display
  int displayHeight = 0;
  std::string picture = "original"; // of the second way: "original" or "enhanced"
  int samples = enhancedSamples;     // the enhanced framebuffer's multisampling
  bool pictureGiven = false;
  bool samplesGiven = false;
  bool csv = false;
  bool startUpOnly = false;  // --startup: time fresh processes up to demo time 0
  bool startUpChild = false; // one such process: report and stop at demo time 0
  std::string av; // "", "dummy" or "device"
  int repeat = 0; // 0: the mode's own default
};

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Processor time of the whole process, the rasteriser's threads included:
// on a loaded machine it tells the work apart from the waiting.
double cpuMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

constexpr Option<Options> benchOptions[] = {
    textOption("--data", &Options::data, "DIR", "the show's data folder (default: the current folder)"),
    // Every word of the greeting has its own set-up frame: fewer than 30
    // frames would leave the greeting too few frames to time.
    wholeOption("--frames", &Options::frames, 30, 100000, "N", "frames per part of the timeline (default {default})",
                &Options::framesGiven),
    wholeOption("--pace", &Options::paceMs, 1, 1000, "MS",
                "one frame every MS milliseconds of demo time over the whole\n"
                "show instead, as the show draws them at that pace"),
    // A display the show fits on: 640 x 480 up to what the offscreen host makes.
    sizeOption("--size", &Options::displayWidth, &Options::displayHeight, {showWidth, showHeight},
               {offscreenMaxSize, offscreenMaxSize}, "WxH",
               "also time every part as the full-screen window draws on a\n"
               "display of this size, {low} to {high}"),
    choiceOption("--picture", &Options::picture, "original|enhanced",
                 "what --size times: the 640x480 frames scaled into the\n"
                 "4:3 area (original, the default), or the scenes drawn at\n"
                 "the area's own size and resolved into it (enhanced; the\n"
                 "display is then 1440x1080 unless --size names another)",
                 &Options::pictureGiven),
    // The GL gives at most GL_MAX_SAMPLES; the figures say what it gave.
    wholeOption("--samples", &Options::samples, 0, 32, "N",
                "multisampling of the enhanced picture (default {default},\n"
                "0 for none)",
                &Options::samplesGiven),
    flagOption("--csv", &Options::csv, "the parts as comma-separated values"),
    flagOption("--startup", &Options::startUpOnly, "time start-up alone, from the exec of fresh processes"),
    choiceOption("--av", &Options::av, "dummy|device",
                 "time how soon after playSound the mixer mixes music, on\n"
                 "SDL's silent driver or on the output the audio layer opens"),
    wholeOption("--repeat", &Options::repeat, 1, 10000, "N",
                "processes for --startup (default 5) or starts for --av\n"
                "(default 50)"),
    // One of --startup's processes: reports at demo time 0 and stops.
    flagOption("--startup-child", &Options::startUpChild, nullptr),
};

std::string benchUsage() {
  return optionUsage("usage: vorexbench [--data DIR] [--frames N | --pace MS] [--size WxH] [--csv]\n"
                     "       vorexbench --picture enhanced [--samples N] [--size WxH] [...]\n"
                     "       vorexbench --startup [--data DIR] [--repeat N]\n"
                     "       vorexbench --av dummy|device [--data DIR] [--repeat N]\n"
                     "Times the show's frames, part by part of the timeline, its start-up or its\n"
                     "audio start on this machine, on the offscreen host.\n"
                     "\n",
                     benchOptions,
                     "\n"
                     "Exit status: 0 done, 1 failed, 2 bad options.\n");
}

int refuse(const std::string& why) { return refuseOptions("vorexbench", why); }

bool isEnhanced(const Options& options) { return options.picture == "enhanced"; }

// Reads the command line; -1 when the benchmark is to run, otherwise the
// exit status.
int readCommandLine(int argc, char** argv, Options& options) {
  OptionsAsked asked;
  std::string message;
  if (!parseOptions(argc, argv, benchOptions, options, asked, message)) return refuse(message);
  if (asked.help || asked.version) return answerAsked(asked, "vorexbench", VOREX_VERSION, benchUsage());
  if (options.framesGiven && options.paceMs > 0) return refuse("--frames and --pace exclude each other");
  const bool enhanced = isEnhanced(options);
  if (options.samplesGiven && !enhanced) return refuse("--samples is for --picture enhanced");
  // Start-up and audio runs draw no frames: a picture asked for would go unused.
  if ((options.startUpOnly || !options.av.empty()) && (options.pictureGiven || options.samplesGiven)) {
    return refuse("--picture and --samples are for timing frames, not --startup or --av");
  }
  if (enhanced && options.displayWidth == 0) {
    options.displayWidth = enhancedDisplayWidth;
    options.displayHeight = enhancedDisplayHeight;
  }
  return -1;
}

// The show logs its loading on standard output; the figures go there too,
// so the log is sent to /dev/null while the show runs.
struct QuietStdout {
  int saved = -1;
};

QuietStdout silenceStdout() {
  QuietStdout quiet;
  std::fflush(stdout);
  quiet.saved = dup(STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  return quiet;
}

void restoreStdout(QuietStdout& quiet) {
  if (quiet.saved < 0) return;
  std::fflush(stdout);
  dup2(quiet.saved, STDOUT_FILENO);
  close(quiet.saved);
  quiet.saved = -1;
}

// A "Name:   123 kB" figure of /proc/self/status; 0 where there is none.
long statusKb(const char* name) {
  long kb = 0;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, status)) {
      if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
        kb = std::strtol(line + length + 1, nullptr, 10);
        break;
      }
    }
    std::fclose(status);
  }
  return kb;
}

// Peak resident set in kB: VmHWM, or ru_maxrss where /proc says nothing.
long peakResidentKb() {
  const long kb = statusKb("VmHWM");
  if (kb > 0) return kb;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::string loadAverage() {
  char text[128] = "?";
  if (FILE* file = std::fopen("/proc/loadavg", "r")) {
    if (!std::fgets(text, sizeof text, file)) std::snprintf(text, sizeof text, "?");
    std::fclose(file);
  }
  std::string load = text;
  // The first three figures: 1, 5 and 15 minutes.
  std::size_t end = 0;
  for (int i = 0; i < 3 && end != std::string::npos; ++i) end = load.find(' ', end + 1);
  return end == std::string::npos ? load : load.substr(0, end);
}

// The cheapest frame there is: clear both buffers and wait for it.
double timeEmptyFrame() {
  const Clock::time_point start = Clock::now();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glFinish();
  return msSince(start);
}

struct RowTimes {
  std::vector<double> frames; // steady frames, set-up frames left out
  std::vector<double> drawn;  // the same less their scaling (full-screen way only)
  std::vector<double> cpu;    // their processor time, all threads
  std::vector<double> mainCpu; // of the thread that runs the show (the rest rasterises)
  double setUpMs = 0.0;       // the slowest set-up frame
  int setUpFrames = 0;
  int wrongScene = 0; // frames that ran something other than the row's scene
  long peakKb = 0;    // peak resident set after the row's last frame
};

// Records one timed frame of a row.
void recordFrame(RowTimes& row, bool setUp, double ms, double scalingMs, double frameCpu, double frameMainCpu) {
  row.peakKb = peakResidentKb();
  if (setUp) {
    row.setUpMs = row.setUpMs > ms ? row.setUpMs : ms;
    ++row.setUpFrames;
  } else {
    row.frames.push_back(ms);
    row.drawn.push_back(ms - scalingMs);
    row.cpu.push_back(frameCpu);
    row.mainCpu.push_back(frameMainCpu);
  }
}

// Switches the drawing between the 640 x 480 framebuffer and the display the
// full-screen window presents on. Only the viewport differs between the two
// (the projection the scenes set stays as it is, as in the programs).
void drawAsFullScreen(OffscreenHost& host, bool fullScreen) {
  useOffscreenDisplay(host, fullScreen);
  if (fullScreen) {
    startPresenter(host.displayWidth, host.displayHeight);
    const ScreenArea view = reshapeShowView(host.displayWidth, host.displayHeight);
    glViewport(view.x, view.y, view.width, view.height);
  } else {
    stopPresenter();
    glViewport(0, 0, benchWidth, benchHeight);
  }
}

// Switches between the 640 x 480 way and the enhanced picture on the
// display: the framebuffer, the presenter and the picture look. The look's
// textures are uploaded again (finer and mipmapped, or the show's own) and
// waited for here, so that the frame timed next holds none of it: the
// programs choose the look once.
void drawEnhanced(OffscreenHost& host, bool enhanced) {
  useOffscreenDisplay(host, enhanced);
  choosePresentEnhanced(enhanced);
  const PictureLook look = pictureLook;
  choosePictureLook(look);
  if (enhanced) {
    const ScreenArea view = reshapeShowView(host.displayWidth, host.displayHeight);
    glViewport(view.x, view.y, view.width, view.height);
  } else {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, benchWidth, benchHeight);
  }
  glFinish();
}

// Makes the next frame draw the second way (--size, --picture) or at
// 640 x 480. Returns how long a switch of the picture look took, 0 where
// there was none.
double drawSecondWay(const Options& options, OffscreenHost& host, bool second) {
  if (!isEnhanced(options)) {
    drawAsFullScreen(host, second);
    return 0.0;
  }
  if (showPresenter.enhanced == second) return 0.0;
  const Clock::time_point start = Clock::now();
  drawEnhanced(host, second);
  return msSince(start);
}

std::string displayName(const Options& options) {
  return std::to_string(options.displayWidth) + "x" + std::to_string(options.displayHeight);
}

void printCsvRow(const std::string& name, const std::vector<double>& frames, double floorMs) {
  const double m = median(frames);
  std::printf("%s,%.4f,%.4f,%.2f\n", name.c_str(), m, percentile(frames, 99.0), floorMs > 0.0 ? m / floorMs : 0.0);
}

// The start-up's steps as timed in this process.
struct StartUpTimes {
  double tablesMs = 0.0;
  double displayMs = 0.0;
  double dataMs = 0.0;   // pictures and models
  double totalMs = 0.0;  // from the process's start to demo time 0
  long peakKb = 0;       // peak resident set at demo time 0
};

// The programs' start-up order, audio left out: heap policy, tables,
// display, GL state, pictures, catalogue and models. Demo time 0 follows.
// False when there is no offscreen GL (host.error says why).
bool startUpTimed(const Options& options, OffscreenHost& host, StartUpTimes& times) {
  keepFreedMemory();
  const Clock::time_point tablesStart = Clock::now();
  startShowTables();
  times.tablesMs = msSince(tablesStart);
  const Clock::time_point displayStart = Clock::now();
  const bool fullScreen = options.displayWidth > 0;
  const bool enhanced = isEnhanced(options);
  // As the programs have it: the presenter finds the GL's later calls (the
  // one-pass scaling's, the enhanced framebuffer's).
  showPresenter.findGlFunction = findOffscreenGlFunction;
  if (enhanced) {
    // As the programs choose it: before the display opens, so that the first
    // uploads take the enhanced look.
    showPresenter.samples = options.samples;
    choosePresentEnhanced(true);
  }
  if (!openOffscreenHost(host, benchWidth, benchHeight) ||
      (fullScreen && !openOffscreenDisplay(host, options.displayWidth, options.displayHeight))) {
    return false;
  }
  times.displayMs = msSince(displayStart);
  const Clock::time_point dataStart = Clock::now();
  if (enhanced) {
    // The reshape of the display makes the framebuffer for its area, as in
    // the programs; the finer pictures follow the show's own.
    useOffscreenDisplay(host, true);
    startShowData(options.displayWidth, options.displayHeight);
    loadFinerPictures();
  } else {
    startShowData(benchWidth, benchHeight);
  }
  glFinish(); // the model textures are really uploaded
  times.dataMs = msSince(dataStart);
  times.totalMs = msSince(processStart);
  times.peakKb = peakResidentKb();
  return true;
}

// One of --startup's processes: the steady clock at demo time 0 and the
// steps, for the parent to read.
void reportDemoTimeZero(OffscreenHost& host, QuietStdout& quiet, const StartUpTimes& times) {
  const auto demoZero = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch());
  closeOffscreenHost(host);
  restoreStdout(quiet);
  std::printf("demo0_ns=%lld static_ms=%.3f tables_ms=%.3f display_ms=%.3f data_ms=%.3f peak_kb=%ld\n",
              static_cast<long long>(demoZero.count()), times.totalMs, times.tablesMs, times.displayMs, times.dataMs,
              times.peakKb);
}

// The frames to time, in the show's order, and how many empty frames are
// timed before every part.
struct BenchPlan {
  std::vector<PlannedFrame> frames;
  int floorBlock = 0;
};

BenchPlan planBench(const Options& options) {
  BenchPlan plan;
  const bool fullScreen = options.displayWidth > 0;
  // Both ways share the frames: each gets as many as a single way would.
  const int planned = fullScreen ? 2 * options.frames : options.frames;
  plan.frames = options.paceMs > 0 ? planPacedFrames(options.paceMs) : planFrames(planned);
  // A few empty frames before every part, so that the floor sees the same
  // load as the parts do.
  plan.floorBlock = options.paceMs > 0 ? 50 : (options.frames / 4 < 10 ? 10 : options.frames / 4);
  return plan;
}

// Everything the frames measured.
struct FrameTimes {
  std::vector<RowTimes> rows;     // per part, at 640 x 480
  std::vector<RowTimes> fullRows; // per part, as the full-screen window (--size)
  std::vector<double> presentMs;  // the scaling step (or the resolve) alone
  std::vector<double> presentCpu;
  std::vector<double> switchMs; // switches of the picture look, outside the frames' times
  std::vector<double> floor; // empty frames
};

// What one frame cost.
struct FrameCost {
  double ms = 0.0;
  double scalingMs = 0.0;
  double cpu = 0.0;     // all threads
  double mainCpu = 0.0; // the show's thread
};

// Draws and times one frame up to glFinish; as the full-screen window, its
// scaling step is timed apart too.
FrameCost timeFrame(const PlannedFrame& frame, int index, bool asFullScreen, FrameTimes& times) {
  FrameCost cost;
  const double cpuStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
  const double mainStart = cpuMs(CLOCK_THREAD_CPUTIME_ID);
  const Clock::time_point start = Clock::now();
  drawShowFrame(frame.seconds, index);
  glFinish();
  if (asFullScreen) {
    // The scaling, timed apart inside the frame. It starts by copying the
    // drawn corner, which waits for the drawing anyway: the finish above
    // adds next to nothing.
    const double presentCpuStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const Clock::time_point presentStart = Clock::now();
    presentFrame();
    glFinish();
    cost.scalingMs = msSince(presentStart);
    times.presentMs.push_back(cost.scalingMs);
    times.presentCpu.push_back(cpuMs(CLOCK_PROCESS_CPUTIME_ID) - presentCpuStart);
  }
  cost.ms = msSince(start);
  cost.cpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
  cost.mainCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStart;
  return cost;
}

// The greeting's word windows are numbered from 1 (sceneTrace.words), so
// their marks are kept by that number and the first mark stays unused.
constexpr std::size_t wordWindowMarks = wordWindows.size() + 1;

// Whether the frame just drawn did a set-up: its part's first frame, or the
// first frame of a greeting word, which uploads the word's picture.
bool didSetUp(int inRow, std::array<bool, wordWindowMarks>& wordSeen) {
  bool setUp = inRow == 0;
  for (int w = 0; w < sceneTrace.wordCount; ++w) {
    const int word = sceneTrace.words[w];
    if (word < 1 || word >= static_cast<int>(wordSeen.size())) continue;
    if (!wordSeen[static_cast<std::size_t>(word)]) setUp = true; // the word's upload
    wordSeen[static_cast<std::size_t>(word)] = true;
  }
  return setUp;
}

void noteSwitch(FrameTimes& times, double ms) {
  if (ms > 0.0) times.switchMs.push_back(ms);
}

// Runs the plan: every frame in the show's order, each timed by its part,
// and empty frames before every part and after the last.
FrameTimes timeFrames(const Options& options, OffscreenHost& host, const BenchPlan& plan) {
  const bool fullScreen = options.displayWidth > 0;
  FrameTimes times;
  times.rows.resize(sceneRowCount);
  times.fullRows.resize(fullScreen ? sceneRowCount : 0);
  for (RowTimes& row : times.rows) row.frames.reserve(static_cast<std::size_t>(options.frames));
  times.floor.reserve(static_cast<std::size_t>(plan.floorBlock) * (sceneRowCount + 4));
  std::vector<int> rowFrames(sceneRowCount, 0); // frames of the part run so far
  std::array<bool, wordWindowMarks> wordSeen{};
  int previousRow = -1;

  for (std::size_t index = 0; index < plan.frames.size(); ++index) {
    const PlannedFrame& frame = plan.frames[index];
    if (frame.row < 0) {
      // Drawn (or not) and counted as the show does, but timed by no part.
      runShowFrame(frame.seconds, static_cast<int>(index));
      glFinish();
      continue;
    }
    if (frame.row != previousRow) {
      if (fullScreen) noteSwitch(times, drawSecondWay(options, host, false));
      for (int k = 0; k < plan.floorBlock; ++k) times.floor.push_back(timeEmptyFrame());
      previousRow = frame.row;
    }
    const int inRow = rowFrames[static_cast<std::size_t>(frame.row)]++;
    // The part's first frame (its set-up) goes to the 640 x 480 way, then
    // the ways take turns.
    const bool asFullScreen = fullScreen && inRow % 2 == 1;
    if (fullScreen) noteSwitch(times, drawSecondWay(options, host, asFullScreen));
    const FrameCost cost = timeFrame(frame, static_cast<int>(index), asFullScreen, times);

    const SceneRow& expected = sceneRows[static_cast<std::size_t>(frame.row)];
    RowTimes& row = (asFullScreen ? times.fullRows : times.rows)[static_cast<std::size_t>(frame.row)];
    if (sceneTrace.scene != expected.scene || sceneTrace.wordCount != expected.words ||
        !frameInRow(expected, frame.seconds)) {
      ++row.wrongScene;
    }
    recordFrame(row, didSetUp(inRow, wordSeen), cost.ms, cost.scalingMs, cost.cpu, cost.mainCpu);
  }
  if (fullScreen) noteSwitch(times, drawSecondWay(options, host, false));
  for (int k = 0; k < plan.floorBlock; ++k) times.floor.push_back(timeEmptyFrame());
  return times;
}

// The machine and the process around the frames.
struct RunFacts {
  std::string renderer;
  std::string loadBefore;
  std::string loadAfter;
  long peakKb = 0; // at the end
  long anonKb = 0; // resident at the end
  long fileKb = 0;
  // The enhanced picture's framebuffer as the GL made it.
  bool framebuffer = false;
  int samples = 0;
  int maxSamples = 0; // GL_MAX_SAMPLES
};

// What the enhanced framebuffer came to; read while the context is there.
void noteFramebuffer(RunFacts& facts) {
  const EnhancedTarget& target = showPresenter.target;
  facts.framebuffer = target.framebuffer != 0;
  facts.samples = target.samples;
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  facts.maxSamples = most;
}

std::string framebufferText(const RunFacts& facts) {
  if (!facts.framebuffer) return "no framebuffer (drawn straight into the area)";
  if (facts.samples == 0) return "a framebuffer without multisampling";
  return "a framebuffer with " + std::to_string(facts.samples) + " samples (the GL has up to " +
         std::to_string(facts.maxSamples) + ")";
}

void printCsvReport(const Options& options, const FrameTimes& times, const RunFacts& facts,
                    const StartUpTimes& startUp) {
  const bool fullScreen = options.displayWidth > 0;
  const bool enhanced = isEnhanced(options);
  const double floorMs = median(times.floor);
  const std::string atDisplay = fullScreen ? "@" + displayName(options) + (enhanced ? "-enhanced" : "") : "";
  std::printf("name,median_ms,p99_ms,floor_ratio\n");
  for (int r = 0; r < sceneRowCount; ++r) {
    const std::string name = sceneRows[static_cast<std::size_t>(r)].name;
    printCsvRow(name, times.rows[static_cast<std::size_t>(r)].frames, floorMs);
    if (fullScreen) printCsvRow(name + atDisplay, times.fullRows[static_cast<std::size_t>(r)].frames, floorMs);
  }
  if (fullScreen) printCsvRow("present" + atDisplay, times.presentMs, floorMs);
  std::printf("# floor_ms=%.4f startup_ms=%.1f peak_rss_kb=%ld load=%s", floorMs, startUp.totalMs, facts.peakKb,
              facts.loadAfter.c_str());
  // The load's three figures are apart by spaces: what follows is named.
  if (enhanced) {
    if (facts.framebuffer) {
      std::printf(" samples=%d switch_ms=%.1f", facts.samples, median(times.switchMs));
    } else {
      std::printf(" samples=none switch_ms=%.1f", median(times.switchMs));
    }
  }
  std::printf("\n");
}

// The second way's table: each part against its own 640 x 480 median; for
// the enhanced picture also against the pixels it draws.
void printSecondWayTable(const Options& options, const FrameTimes& times, const RunFacts& facts) {
  const bool enhanced = isEnhanced(options);
  const ScreenArea area = fitShowArea(options.displayWidth, options.displayHeight);
  const double pixelRatio =
      static_cast<double>(area.width) * area.height / (static_cast<double>(benchWidth) * benchHeight);
  if (enhanced) {
    std::printf("\nthe enhanced picture on a %s display: the scenes drawn at %dx%d (%.2f times the pixels of\n"
                "640x480) into %s, then resolved into the area, same run:\n",
                displayName(options).c_str(), area.width, area.height, pixelRatio, framebufferText(facts).c_str());
  } else {
    std::printf("\nas the full-screen window draws on a %s display (640x480 show scaled to %dx%d), same run:\n",
                displayName(options).c_str(), area.width, area.height);
  }
  std::printf("%-18s %7s %10s %9s %9s %10s %12s %8s %8s%s\n", "part", "frames", "median_ms", "p99_ms", "x_640",
              "drawn_ms", "drawn_x_640", "cpu_ms", "main_ms", enhanced ? " x_pixels" : "");
  for (int r = 0; r < sceneRowCount; ++r) {
    const RowTimes& row = times.fullRows[static_cast<std::size_t>(r)];
    const double m = median(row.frames);
    const double small = median(times.rows[static_cast<std::size_t>(r)].frames);
    const double drawn = median(row.drawn);
    const double ratio = small > 0.0 ? m / small : 0.0;
    std::printf("%-18s %7zu %10.3f %9.3f %9.2f %10.3f %12.2f %8.3f %8.3f", sceneRows[static_cast<std::size_t>(r)].name,
                row.frames.size(), m, percentile(row.frames, 99.0), ratio, drawn, small > 0.0 ? drawn / small : 0.0,
                median(row.cpu), median(row.mainCpu));
    if (enhanced) std::printf(" %8.2f", ratio / pixelRatio);
    std::printf("\n");
  }
  std::printf("%-18s %7zu %10.3f %9.3f %9s %10s %12s %8.3f\n", enhanced ? "present (resolve)" : "present (scaling)",
              times.presentMs.size(), median(times.presentMs), percentile(times.presentMs, 99.0), "", "", "",
              median(times.presentCpu));
  std::printf("x_640: median over the part's 640x480 median; drawn: the frames less their %s\n",
              enhanced ? "resolve" : "scaling");
  if (enhanced) {
    std::printf("x_pixels: x_640 over the pixel ratio %.2f (1.00: the frame costs its pixels and no more)\n",
                pixelRatio);
    std::printf("picture look switched %zu times between the ways, outside the frames' times: median %.1f ms\n",
                times.switchMs.size(), median(times.switchMs));
  }
}

void printTableReport(const Options& options, const FrameTimes& times, const RunFacts& facts,
                      const StartUpTimes& startUp) {
  const double floorMs = median(times.floor);
  char pace[64];
  if (options.paceMs > 0) {
    std::snprintf(pace, sizeof pace, "one frame every %d ms of demo time", options.paceMs);
  } else {
    std::snprintf(pace, sizeof pace, "%d frames per part", options.frames);
  }
  std::printf("vorexbench: %dx%d on %s, %s, load average %s (before) %s (after)\n", benchWidth, benchHeight,
              facts.renderer.c_str(), pace, facts.loadBefore.c_str(), facts.loadAfter.c_str());
  std::printf("empty frame (clear, finish): median %.3f ms over %zu frames\n\n", floorMs, times.floor.size());
  std::printf("%-18s %7s %10s %9s %11s %8s %8s %10s %8s\n", "part", "frames", "median_ms", "p99_ms", "floor_ratio",
              "cpu_ms", "main_ms", "setup_ms", "peak_mb");
  for (int r = 0; r < sceneRowCount; ++r) {
    const RowTimes& row = times.rows[static_cast<std::size_t>(r)];
    const double m = median(row.frames);
    std::printf("%-18s %7zu %10.3f %9.3f %11.2f %8.3f %8.3f %10.3f %8.1f%s\n",
                sceneRows[static_cast<std::size_t>(r)].name, row.frames.size(), m, percentile(row.frames, 99.0),
                floorMs > 0.0 ? m / floorMs : 0.0, median(row.cpu), median(row.mainCpu), row.setUpMs,
                static_cast<double>(row.peakKb) / 1024.0, row.setUpFrames > 1 ? " (set-up: slowest word upload)" : "");
  }
  if (options.displayWidth > 0) printSecondWayTable(options, times, facts);
  std::printf("\nstart-up to demo time 0, audio left out: %.1f ms "
              "(tables %.1f, display %.1f, pictures and models %.1f)\n",
              startUp.totalMs, startUp.tablesMs, startUp.displayMs, startUp.dataMs);
  std::printf("peak resident memory: %ld kB after start-up, %ld kB at the end "
              "(resident at the end: %ld kB anonymous, %ld kB from files)\n",
              startUp.peakKb, facts.peakKb, facts.anonKb, facts.fileKb);
  std::printf("cpu_ms: processor time of all threads, main_ms: of the show's thread (the others rasterise)\n");
}

// Frames that ran another part of the timeline than planned.
int wrongFrames(const FrameTimes& times) {
  int wrong = 0;
  for (const RowTimes& row : times.rows) wrong += row.wrongScene;
  for (const RowTimes& row : times.fullRows) wrong += row.wrongScene;
  return wrong;
}

int runFrames(const Options& options) {
  if (chdir(options.data.c_str()) != 0) return refuse("cannot enter " + options.data);
  QuietStdout quiet = silenceStdout();
  OffscreenHost host;
  StartUpTimes startUp;
  if (!startUpTimed(options, host, startUp)) {
    restoreStdout(quiet);
    std::fprintf(stderr, "vorexbench: %s\n", host.error);
    return 1;
  }
  RunFacts facts;
  facts.loadBefore = loadAverage();
  if (options.startUpChild) {
    reportDemoTimeZero(host, quiet, startUp);
    return 0;
  }

  const FrameTimes times = timeFrames(options, host, planBench(options));
  facts.loadAfter = loadAverage();
  facts.peakKb = peakResidentKb();
  facts.anonKb = statusKb("RssAnon");
  facts.fileKb = statusKb("RssFile");
  facts.renderer = host.renderer;
  if (isEnhanced(options)) {
    noteFramebuffer(facts);
    releaseEnhancedTarget();
  }
  closeOffscreenHost(host);
  restoreStdout(quiet);

  if (options.csv) {
    printCsvReport(options, times, facts, startUp);
  } else {
    printTableReport(options, times, facts, startUp);
  }
  if (const int wrong = wrongFrames(times); wrong > 0) {
    std::fprintf(stderr, "vorexbench: %d frames ran another part of the timeline than planned\n", wrong);
    return 1;
  }
  return 0;
}

// Start-up from the exec of a fresh process to its demo time 0: the child
// prints its steady-clock reading at demo time 0 (the clock is the same for
// every process), the parent took its own just before starting the child.
int runStartUp(const Options& options) {
  const int runs = options.repeat > 0 ? options.repeat : 5;
  std::vector<double> total, display, data, fromMain;
  long peakKb = 0;
  for (int run = 0; run < runs; ++run) {
    int out[2];
    if (pipe(out) != 0) return refuse("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = "/proc/self/exe";
    std::vector<std::string> words = {"vorexbench", "--startup-child", "--data", options.data};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string report;
    char buffer[512];
    ssize_t got = 0;
    while (spawned == 0 && (got = read(out[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(child, &status, 0);
    long long demoZero = 0;
    double staticMs = 0, tablesMs = 0, displayMs = 0, dataMs = 0;
    long childPeak = 0;
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(report.c_str(), "demo0_ns=%lld static_ms=%lf tables_ms=%lf display_ms=%lf data_ms=%lf peak_kb=%ld",
                    &demoZero, &staticMs, &tablesMs, &displayMs, &dataMs, &childPeak) != 6) {
      std::fprintf(stderr, "vorexbench: the start-up run failed\n");
      return 1;
    }
    const double startMs =
        static_cast<double>(demoZero - std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count()) / 1.0e6;
    total.push_back(startMs);
    fromMain.push_back(staticMs);
    display.push_back(displayMs);
    data.push_back(dataMs);
    peakKb = childPeak > peakKb ? childPeak : peakKb;
  }
  std::printf("start-up to demo time 0, audio left out, %d fresh processes, load average %s\n", runs,
              loadAverage().c_str());
  std::printf("  exec to demo time 0: median %.1f ms, min %.1f, max %.1f\n", median(total), percentile(total, 0.001),
              percentile(total, 100.0));
  std::printf("  of which after static initialisation: median %.1f ms "
              "(display %.1f, pictures and models %.1f)\n",
              median(fromMain), median(display), median(data));
  std::printf("  peak resident memory at demo time 0: %ld kB\n", peakKb);
  return 0;
}

// How long after playSound the mixer first mixes music, over `repeat` starts.
int runAudioStart(const Options& options) {
  if (chdir(options.data.c_str()) != 0) return refuse("cannot enter " + options.data);
  // The silent driver is asked for the way SDL is told from outside; the
  // device run lets the audio layer choose as the programs do.
  if (options.av == "dummy") setenv("SDL_AUDIODRIVER", "dummy", 1);
  QuietStdout quiet = silenceStdout();
  const bool loaded = openShowAudio();
  restoreStdout(quiet);
  if (!loaded) {
    std::fprintf(stderr, "vorexbench: no audio output, or cannot load %s\n", musicFileName);
    return 1;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);

  std::vector<double> fromPlay;
  std::vector<double> fromDemoZero;
  int missed = 0;
  const int starts = options.repeat > 0 ? options.repeat : 50;
  for (int i = 0; i < starts; ++i) {
    Mix_HaltMusic();
    // A different phase against the mixer's period on every start.
    std::this_thread::sleep_for(std::chrono::microseconds(3000 + (i * 7919) % 20000));
    watchFirstMusicMix();
    quiet = silenceStdout();
    const Clock::time_point before = Clock::now();
    playSound(musicSlot);
    const Clock::time_point demoZero = Clock::now(); // the programs take demo time 0 here
    restoreStdout(quiet);
    std::int64_t mixed = 0;
    const Clock::time_point giveUp = before + std::chrono::seconds(2);
    while ((mixed = firstMusicMixTime()) == 0 && Clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (mixed == 0) {
      ++missed;
      continue;
    }
    const auto mixedAt = Clock::time_point(std::chrono::nanoseconds(mixed));
    fromPlay.push_back(std::chrono::duration<double, std::milli>(mixedAt - before).count());
    fromDemoZero.push_back(std::chrono::duration<double, std::milli>(mixedAt - demoZero).count());
  }
  Mix_HaltMusic();

  std::printf("audio start on driver %s (%s), %d Hz, %d starts, load average %s\n", driver ? driver : "none",
              options.av == "dummy" ? "asked for" : "chosen by the audio layer", frequency, starts,
              loadAverage().c_str());
  if (!fromPlay.empty()) {
    std::printf("playSound to first mixed music: median %.2f ms, p99 %.2f ms, max %.2f ms\n", median(fromPlay),
                percentile(fromPlay, 99.0), percentile(fromPlay, 100.0));
    std::printf("demo time 0 to first mixed music: median %.2f ms, p99 %.2f ms, max %.2f ms\n",
                median(fromDemoZero), percentile(fromDemoZero, 99.0), percentile(fromDemoZero, 100.0));
  }
  if (missed > 0) std::printf("no music mixed within 2 s after %d of the starts\n", missed);
  return missed > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
  Options options;
  if (const int status = readCommandLine(argc, argv, options); status >= 0) return status;
  if (!options.av.empty()) return runAudioStart(options);
  if (options.startUpOnly) return runStartUp(options);
  return runFrames(options);
}
