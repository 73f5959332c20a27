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

#include "tools/capture/capture_options.h"
#include "tools/capture/letterbox.h"
#include "tools/shared/png_frames.h"
#include "tools/capture/progress.h"
#include "tools/capture/video_pipe.h"
#include "core/facts.h"
#include "platforms/linux/offscreen/offscreen.h"
#include "host/shared/fixed_rate.h"
#include "host/shared/heap_policy.h"
#include "host/shared/start_up.h"

namespace {


volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) { interrupted = 1; }

void say(const std::string& text) { std::fprintf(stderr, "vorexcap: %s\n", text.c_str()); }

int badOption(const std::string& text) {
  say(text);
  std::fprintf(stderr, "Try 'vorexcap --help'.\n");
  return 2;
}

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
  VideoTarget target;
  VideoPipe pipe;
  std::string music; // absolute path, empty when missing
  int pngWritten = 0;
};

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

void printJoinHint(const Run& run, int first, int count) {
  const CaptureOptions& o = run.options;
  std::fprintf(stderr, "To join them into a video with the music:\n  ffmpeg -framerate %d -i '%s/vorex_%%06d.png'",
               o.fps, o.png.c_str());
  if (!run.music.empty()) {
    std::fprintf(stderr, " -ss %.6f -t %.6f -i '%s'", showFrameTime(first, o.fps),
                 static_cast<double>(count) / o.fps, run.music.c_str());
  }
  std::fprintf(stderr, " -c:v libx264 -crf 18 -pix_fmt yuv420p%s vorex.mp4\n", run.music.empty() ? "" : " -c:a aac");
}

} // namespace

int main(int argc, char** argv) {
  Run run;
  CaptureOptions& options = run.options;
  std::string message;
  if (!parseCaptureOptions(argc, argv, options, message)) return badOption(message);
  if (options.help) {
    std::fputs(captureUsage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("vorexcap %s\n", VOREX_VERSION);
    return 0;
  }

  std::signal(SIGPIPE, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  const std::string startFolder = currentFolder();
  run.video = !options.out.empty() || options.png.empty();
  if (run.video && options.out.empty()) options.out = "vorex.mp4";
  const std::string givenOut = options.out;
  const std::string givenPng = options.png;
  options.out = absolutePath(options.out, startFolder);
  options.png = absolutePath(options.png, startFolder);

  if (chdir(options.data.c_str()) != 0) {
    return badOption("cannot use the data folder " + options.data + ": " + std::strerror(errno));
  }
  const std::string dataFolder = currentFolder();

  if (run.video && !findOnPath("ffmpeg")) {
    say("ffmpeg is not on PATH, so no video can be written.");
    say("Install ffmpeg, or write PNG frames with --png DIR and join them elsewhere.");
    return 1;
  }
  if (run.video) {
    run.target.path = options.out;
    if (!prepareVideoTarget(run.target, message)) return failRun(run, message);
  }
  if (!options.png.empty() && !preparePngFolder(options.png, message)) return failRun(run, message);
  if (readable(musicFileName)) {
    run.music = dataFolder + "/" + musicFileName;
  } else if (run.video) {
    say(std::string("no readable ") + musicFileName + " in " + dataFolder + ": the video will be silent");
  }

  const int first = firstCaptureFrame(options);
  const int end = endCaptureFrame(options);
  const int count = end - first;

  // The programs' start-up order, so the shared random source is in step.
  keepFreedMemory(); // as the programs do: the GL driver's per-draw blocks stay mapped
  startShowTables();
  // A frame that is not 4:3 gets the largest 4:3 picture that fits, drawn at
  // that size (sharp, not scaled), with black bars: the show is never stretched.
  const ScreenArea picture = fitShowArea(options.width, options.height);
  const bool letterboxed = picture.width != options.width || picture.height != options.height;
  OffscreenHost host;
  if (!openOffscreenHost(host, picture.width, picture.height)) {
    return failRun(run, std::string("no offscreen OpenGL: ") + host.error);
  }
  char pictureNote[64] = "";
  if (letterboxed) {
    std::snprintf(pictureNote, sizeof pictureNote, " (picture %dx%d, black bars)", picture.width, picture.height);
  }
  std::fprintf(stderr, "vorexcap: %dx%d%s at %d fps, frames %d to %d (%.3f s to %.3f s), renderer %s\n",
               options.width, options.height, pictureNote, options.fps, first, end - 1,
               showFrameTime(first, options.fps), showFrameTime(end - 1, options.fps), host.renderer);
  startShowData(picture.width, picture.height);
  std::fflush(stdout);

  if (run.video) {
    VideoSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fps = options.fps;
    settings.path = run.target.partial;
    settings.container = videoContainer(options.out);
    settings.music = run.music;
    settings.musicStart = showFrameTime(first, options.fps);
    settings.duration = static_cast<double>(count) / options.fps;
    if (!startVideo(run.pipe, settings)) return failRun(run, run.pipe.error);
  }

  Progress progress;
  if (first > 0) {
    // The scenes build on every frame before (spins, camera, particles, the
    // once-only set-ups): run them all, unseen.
    startProgress(progress, first, "catching up");
    for (int n = 0; n < first; ++n) {
      if (interrupted) return failRun(run, "interrupted");
      runShowFrame(showFrameTime(n, options.fps), n);
      glFlush();
      showProgress(progress, n + 1, showFrameTime(n, options.fps), n + 1 == first);
    }
  }

  std::vector<std::uint8_t> rgb(static_cast<size_t>(options.width) * options.height * 3); // bars stay 0
  std::vector<std::uint8_t> pictureRgb(letterboxed ? static_cast<size_t>(picture.width) * picture.height * 3 : 0);
  startProgress(progress, count, "capturing");
  for (int n = first; n < end; ++n) {
    if (interrupted) return failRun(run, "interrupted");
    const double seconds = showFrameTime(n, options.fps);
    runShowFrame(seconds, n);
    if (letterboxed) {
      readOffscreenPixels(host, pictureRgb.data());
      placeInFrame(pictureRgb.data(), picture, options.width, options.height, rgb.data());
    } else {
      readOffscreenPixels(host, rgb.data());
    }
    if (run.video && !writeVideoFrame(run.pipe, rgb.data())) return failRun(run, run.pipe.error);
    if (!options.png.empty()) {
      if (!writePngFrame(pngFramePath(options.png, n - first), options.width, options.height, rgb.data(),
                         message)) {
        return failRun(run, message);
      }
      ++run.pngWritten;
    }
    showProgress(progress, n - first + 1, seconds, n + 1 == end);
  }
  const double rate = progressRate(progress, count);
  closeOffscreenHost(host);

  if (run.video) {
    if (!finishVideo(run.pipe)) return failRun(run, run.pipe.error);
    if (rename(run.target.partial.c_str(), options.out.c_str()) != 0) {
      return failRun(run, "cannot name the video " + options.out + ": " + std::strerror(errno));
    }
    run.target.partial.clear();
  }
  char summary[160];
  std::snprintf(summary, sizeof summary, "%d frames, %dx%d at %d fps, %.3f s, captured at %.1f frames per second",
                count, options.width, options.height, options.fps, static_cast<double>(count) / options.fps, rate);
  if (run.video) say("wrote " + givenOut + " (" + summary + (run.music.empty() ? ", silent)" : ", with music)"));
  if (!options.png.empty()) {
    say("wrote " + std::to_string(count) + " PNG frames into " + givenPng + " (" + summary + ")");
    printJoinHint(run, first, count);
  }
  return 0;
}
