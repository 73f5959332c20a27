// vorexcap: renders the show frame by frame at a fixed rate, whatever a frame
// costs, and writes a video with the music. Runs the show's own start-up and
// frame code on the offscreen host: no display and no sound device needed.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <GL/gl.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/capture/average_down.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/letterbox.h"
#include "tools/capture/picture_plan.h"
#include "tools/shared/png_frames.h"
#include "tools/capture/progress.h"
#include "tools/capture/video_pipe.h"
#include "assets/picture.h"
#include "assets/scene_pictures.h"
#include "core/facts.h"
#include "platforms/linux/offscreen/offscreen.h"
#include "host/shared/fixed_rate.h"
#include "core/platform.h"
#include "host/shared/options.h"
#include "host/picture/present.h"
#include "host/picture/present_calm.h"
#include "host/shared/start_up.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

// The frames whose GL errors are told one by one; the rest are only counted.
constexpr int toldGlErrorFrames = 8;

void onInterrupt(int) { interrupted = 1; }

void say(const std::string& text) { std::fprintf(stderr, "vorexcap: %s\n", text.c_str()); }

std::string currentFolder() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

std::string absolutePath(const std::string& path, const std::string& folder) {
  return path.empty() || path[0] == '/' ? path : folder + "/" + path;
}

// The video goes to a hidden file beside the target and takes its name only
// when ffmpeg has finished it, so a failed run leaves no file that looks done
// (and an older video of the same name stays as it was).
struct VideoTarget {
  std::string path;    // the file asked for
  std::string partial; // where ffmpeg writes meanwhile
};

bool prepareVideoTarget(VideoTarget& target, std::string& error) {
  struct stat info {};
  if (stat(target.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    error = "cannot write " + target.path + ": it is a folder";
    return false;
  }
  const size_t slash = target.path.find_last_of('/');
  const std::string folder = target.path.substr(0, slash);
  const std::string name = target.path.substr(slash + 1);
  target.partial = folder + "/.part-" + std::to_string(getpid()) + "-" + name;
  const int fd = open(target.partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + target.path + ": " + std::strerror(errno);
    target.partial.clear();
    return false;
  }
  close(fd);
  return true;
}

void dropVideoTarget(VideoTarget& target) {
  if (!target.partial.empty()) unlink(target.partial.c_str());
  target.partial.clear();
}

bool readable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), R_OK) == 0;
}

struct Run {
  CaptureOptions options;
  bool video = false;
  std::string givenOut; // --out and --png as given, for the closing report
  std::string givenPng;
  VideoTarget target;
  VideoPipe pipe;
  std::string music; // absolute path, empty when missing
  int first = 0;     // the frames written: [first, end)
  int end = 0;
  PicturePlan plan;     // what is drawn and how it becomes the frame
  AverageDown average;  // when the drawing is larger than the picture
  OffscreenHost host;
  double rate = 0.0; // frames captured per second of wall time
  int pngWritten = 0;
  int glErrorFrames = 0; // frames after which GL reported an error
  int status = 0; // the exit status once a step has failed
};

// A GL error means a frame may not hold what the show meant to draw: told
// for the first frames it happens in, counted for all.
void noteGlErrors(Run& run, int frame) {
  GLenum error = glGetError();
  if (error == GL_NO_ERROR) return;
  std::string codes;
  for (int more = 0; error != GL_NO_ERROR && more < 8; ++more, error = glGetError()) {
    char code[16];
    std::snprintf(code, sizeof code, " 0x%04x", error);
    codes += code;
  }
  if (++run.glErrorFrames > toldGlErrorFrames) return;
  char where[64];
  std::snprintf(where, sizeof where, " in frame %d (%.3f s)", frame, showFrameTime(frame, run.options.fps));
  say("GL error" + codes + where);
}

int capturedFrames(const Run& run) { return run.end - run.first; }

int failRun(Run& run, const std::string& text) {
  say(text);
  if (run.pipe.child > 0) abortVideo(run.pipe);
  dropVideoTarget(run.target);
  if (run.video) say("no video written");
  if (!run.options.png.empty() && run.pngWritten > 0) {
    say("the " + std::to_string(run.pngWritten) + " PNG frames in " + run.options.png + " are incomplete");
  }
  return interrupted ? 130 : 1;
}

// A step's failure: says why, takes back what is half done and keeps the
// exit status for main.
bool stepFailed(Run& run, const std::string& text) {
  run.status = failRun(run, text);
  return false;
}

void printJoinHint(const Run& run) {
  const CaptureOptions& o = run.options;
  std::fprintf(stderr, "To join them into a video with the music:\n  ffmpeg -framerate %d -i '%s/vorex_%%06d.png'",
               o.fps, o.png.c_str());
  if (!run.music.empty()) {
    std::fprintf(stderr, " -ss %.6f -t %.6f -i '%s'", showFrameTime(run.first, o.fps),
                 static_cast<double>(capturedFrames(run)) / o.fps, run.music.c_str());
  }
  std::fprintf(stderr, " -c:v libx264 -crf 18 -pix_fmt yuv420p%s vorex.mp4\n", run.music.empty() ? "" : " -c:a aac");
}

void catchInterrupts() {
  std::signal(SIGPIPE, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Makes the outputs' paths absolute, enters the data folder, and makes sure
// every output can be written before a frame is rendered.
bool prepareOutputs(Run& run) {
  CaptureOptions& options = run.options;
  const std::string startFolder = currentFolder();
  run.video = !options.out.empty() || options.png.empty();
  if (run.video && options.out.empty()) options.out = "vorex.mp4";
  run.givenOut = options.out;
  run.givenPng = options.png;
  options.out = absolutePath(options.out, startFolder);
  options.png = absolutePath(options.png, startFolder);

  if (chdir(options.data.c_str()) != 0) {
    run.status = refuseOptions("vorexcap", "cannot use the data folder " + options.data + ": " + std::strerror(errno));
    return false;
  }
  const std::string dataFolder = currentFolder();

  if (run.video && !findOnPath("ffmpeg")) {
    say("ffmpeg is not on PATH, so no video can be written.");
    say("Install ffmpeg, or write PNG frames with --png DIR and join them elsewhere.");
    run.status = 1;
    return false;
  }
  std::string message;
  if (run.video) {
    run.target.path = options.out;
    if (!prepareVideoTarget(run.target, message)) return stepFailed(run, message);
  }
  if (!options.png.empty() && !preparePngFolder(options.png, message)) return stepFailed(run, message);
  if (readable(musicFileName)) {
    run.music = dataFolder + "/" + musicFileName;
  } else if (run.video) {
    say(std::string("no readable ") + musicFileName + " in " + dataFolder + ": the video will be silent");
  }
  return true;
}

// The show's start-up on the offscreen host, and ffmpeg waiting for frames.
bool startCapture(Run& run) {
  const CaptureOptions& options = run.options;
  run.first = firstCaptureFrame(options);
  run.end = endCaptureFrame(options);

  // The programs' start-up order, so the shared random source is in step.
  keepFreedMemory(); // as the programs do: the GL driver's per-draw blocks stay mapped
  startShowTables();
  // The show is never stretched: a frame that is not 4:3 gets the largest
  // 4:3 picture that fits, with black bars.
  run.plan = planPicture(options);
  const PicturePlan& plan = run.plan;
  choosePictureLook(plan.look); // before the first picture is uploaded
  if (!openOffscreenHost(run.host, plan.drawWidth, plan.drawHeight)) {
    return stepFailed(run, std::string("no offscreen OpenGL: ") + run.host.error);
  }
  std::fprintf(stderr, "vorexcap: %dx%d%s at %d fps, frames %d to %d (%.3f s to %.3f s), renderer %s\n",
               options.width, options.height, pictureNote(plan, options).c_str(), options.fps, run.first,
               run.end - 1, showFrameTime(run.first, options.fps), showFrameTime(run.end - 1, options.fps),
               run.host.renderer);
  if (plan.presented) {
    choosePresentScaling(plan.scaling);
    startPresenter(plan.drawWidth, plan.drawHeight);
  }
  if (plan.averaged) {
    startAverageDown(run.average, plan.drawWidth, plan.drawHeight, plan.area.width, plan.area.height);
  }
  startShowData(plan.drawWidth, plan.drawHeight);
  chooseCalmPicture(options.calm);
  // The enhanced picture's larger pictures, where the data set has them.
  if (plan.look.smooth) loadFinerPictures();
  std::fflush(stdout);

  if (run.video) {
    VideoSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fps = options.fps;
    settings.path = run.target.partial;
    settings.container = videoContainer(options.out);
    settings.music = run.music;
    settings.musicStart = showFrameTime(run.first, options.fps);
    settings.duration = static_cast<double>(capturedFrames(run)) / options.fps;
    if (!startVideo(run.pipe, settings)) return stepFailed(run, run.pipe.error);
  }
  return true;
}

// The scenes build on every frame before the first written one (spins,
// camera, particles, the once-only set-ups): run them all unseen, as a seek
// does, at the recording's own rate. Nothing is drawn, so this takes
// milliseconds.
bool catchUp(Run& run, Progress& progress) {
  if (run.first == 0) return true;
  const int fps = run.options.fps;
  startProgress(progress, run.first, "catching up");
  for (int n = 0; n < run.first; ++n) {
    if (interrupted) return stepFailed(run, "interrupted");
    stepShowFrame(showFrameTime(n, fps), n);
  }
  uploadPendingPictures();
  noteGlErrors(run, run.first - 1);
  showProgress(progress, run.first, showFrameTime(run.first - 1, fps), true);
  return true;
}

// The frame and the steps that lead to it from the framebuffer.
struct FrameBuffers {
  std::vector<std::uint8_t> frame;   // what is written; the bars stay 0
  std::vector<std::uint8_t> drawn;   // the framebuffer, when it is not the frame itself
  std::vector<std::uint8_t> picture; // the averaged picture, when it still goes between bars
};

FrameBuffers makeFrameBuffers(const Run& run) {
  const PicturePlan& plan = run.plan;
  auto bytes = [](int width, int height) { return static_cast<size_t>(width) * height * 3; };
  FrameBuffers buffers;
  buffers.frame.resize(bytes(run.options.width, run.options.height));
  if (plan.averaged || plan.letterboxed) buffers.drawn.resize(bytes(plan.drawWidth, plan.drawHeight));
  if (plan.averaged && plan.letterboxed) buffers.picture.resize(bytes(plan.area.width, plan.area.height));
  return buffers;
}

// Reads the drawing back and makes the frame of it.
void readFrame(Run& run, FrameBuffers& buffers) {
  const PicturePlan& plan = run.plan;
  if (buffers.drawn.empty()) {
    readOffscreenPixels(run.host, buffers.frame.data());
    return;
  }
  readOffscreenPixels(run.host, buffers.drawn.data());
  const std::uint8_t* picture = buffers.drawn.data();
  if (plan.averaged) {
    std::uint8_t* averaged = plan.letterboxed ? buffers.picture.data() : buffers.frame.data();
    averageDown(run.average, picture, averaged);
    picture = averaged;
  }
  if (plan.letterboxed) placeInFrame(picture, plan.area, run.options.width, run.options.height, buffers.frame.data());
}

// Renders, reads back and writes every frame asked for, then lets the
// offscreen host go.
bool captureFrames(Run& run, Progress& progress) {
  const CaptureOptions& options = run.options;
  FrameBuffers buffers = makeFrameBuffers(run);
  const std::uint8_t* rgb = buffers.frame.data();
  std::string message;
  startProgress(progress, capturedFrames(run), "capturing");
  for (int n = run.first; n < run.end; ++n) {
    if (interrupted) return stepFailed(run, "interrupted");
    const double seconds = showFrameTime(n, options.fps);
    runShowFrame(seconds, n);
    // The calmer picture over the whole drawing, bars and all, as the
    // programs calm the whole display; it starts at the first frame written,
    // as after a seek.
    calmShownFrame(ScreenArea{0, 0, run.plan.drawWidth, run.plan.drawHeight}, seconds);
    noteGlErrors(run, n);
    readFrame(run, buffers);
    if (run.video && !writeVideoFrame(run.pipe, rgb)) return stepFailed(run, run.pipe.error);
    if (!options.png.empty()) {
      if (!writePngFrame(pngFramePath(options.png, n - run.first), options.width, options.height, rgb, message)) {
        return stepFailed(run, message);
      }
      ++run.pngWritten;
    }
    showProgress(progress, n - run.first + 1, seconds, n + 1 == run.end);
  }
  run.rate = progressRate(progress, capturedFrames(run));
  closeOffscreenHost(run.host);
  return true;
}

// Waits for ffmpeg and gives the finished video its name.
bool finishVideoFile(Run& run) {
  if (!run.video) return true;
  if (!finishVideo(run.pipe)) return stepFailed(run, run.pipe.error);
  if (rename(run.target.partial.c_str(), run.options.out.c_str()) != 0) {
    return stepFailed(run, "cannot name the video " + run.options.out + ": " + std::strerror(errno));
  }
  run.target.partial.clear();
  return true;
}

void reportWritten(const Run& run) {
  const CaptureOptions& options = run.options;
  char summary[160];
  std::snprintf(summary, sizeof summary, "%d frames, %dx%d at %d fps, %.3f s, captured at %.1f frames per second",
                capturedFrames(run), options.width, options.height, options.fps, static_cast<double>(capturedFrames(run)) / options.fps,
                run.rate);
  if (run.glErrorFrames > toldGlErrorFrames) {
    say("GL errors in " + std::to_string(run.glErrorFrames) + " frames in all");
  }
  if (run.video) say("wrote " + run.givenOut + " (" + summary + (run.music.empty() ? ", silent)" : ", with music)"));
  if (!options.png.empty()) {
    say("wrote " + std::to_string(capturedFrames(run)) + " PNG frames into " + run.givenPng + " (" + summary + ")");
    printJoinHint(run);
  }
}

} // namespace

int main(int argc, char** argv) {
  Run run;
  OptionsAsked asked;
  std::string message;
  if (!parseCaptureOptions(argc, argv, run.options, asked, message)) return refuseOptions("vorexcap", message);
  if (asked.help || asked.version) return answerAsked(asked, "vorexcap", VOREX_VERSION, captureUsage());

  catchInterrupts();
  Progress progress;
  if (!prepareOutputs(run) || !startCapture(run) || !catchUp(run, progress) || !captureFrames(run, progress) ||
      !finishVideoFile(run)) {
    return run.status;
  }
  reportWritten(run);
  return 0;
}
