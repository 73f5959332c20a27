#include "tools/capture/video_pipe.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

std::string formatSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", seconds);
  return text;
}

// The last lines ffmpeg wrote, for the failure report.
std::string logTail(int logFile) {
  if (logFile < 0) return "";
  const off_t size = lseek(logFile, 0, SEEK_END);
  if (size <= 0) return "";
  const off_t keep = size < 2000 ? size : 2000;
  std::string text(static_cast<size_t>(keep), '\0');
  if (pread(logFile, text.data(), text.size(), size - keep) != static_cast<ssize_t>(keep)) return "";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Waits for ffmpeg; true if it exited with status 0.
bool reap(VideoPipe& video, std::string& why) {
  if (video.child <= 0) return false;
  int status = 0;
  pid_t done;
  do {
    done = waitpid(video.child, &status, 0);
  } while (done < 0 && errno == EINTR);
  video.child = -1;
  if (done < 0) {
    why = std::string("lost track of ffmpeg: ") + std::strerror(errno);
    return false;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  char text[64];
  if (WIFEXITED(status)) std::snprintf(text, sizeof text, "ffmpeg failed (exit status %d)", WEXITSTATUS(status));
  else std::snprintf(text, sizeof text, "ffmpeg was killed (signal %d)", WTERMSIG(status));
  why = text;
  return false;
}

std::string failureReport(const VideoPipe& video, const std::string& why) {
  const std::string tail = logTail(video.logFile);
  return tail.empty() ? why : why + ":\n" + tail;
}

// ffmpeg's standard error goes to a file of its own, which only this
// process reads back, through the descriptor, for a failure's report.
bool openFfmpegLog(VideoPipe& video) {
  char logPath[] = "/tmp/vorexcap-ffmpeg-XXXXXX";
  video.logFile = mkstemp(logPath);
  if (video.logFile < 0) {
    video.error = std::string("cannot make a log file for ffmpeg: ") + std::strerror(errno);
    return false;
  }
  unlink(logPath);
  fcntl(video.logFile, F_SETFD, FD_CLOEXEC);
  return true;
}

// The raw frames on standard input, the music beside them where there is
// one, out to the file in the container asked for.
std::vector<std::string> ffmpegArguments(const VideoSettings& settings) {
  char size[32];
  std::snprintf(size, sizeof size, "%dx%d", settings.width, settings.height);
  const std::string rate = std::to_string(settings.fps);
  std::vector<std::string> args = {"ffmpeg",  "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
                                   "-f",      "rawvideo",     "-pix_fmt", "rgb24",     "-video_size", size,
                                   "-framerate", rate,        "-i",       "pipe:0"};
  const bool music = !settings.music.empty();
  if (music) {
    // Seek and cut on the input: the sound starts with the first frame and
    // ends with the last.
    args.insert(args.end(), {"-ss", formatSeconds(settings.musicStart), "-t", formatSeconds(settings.duration),
                             "-i", settings.music});
  }
  args.insert(args.end(), {"-map", "0:v"});
  if (music) args.insert(args.end(), {"-map", "1:a"});
  // CRF 18 looks like the rendered frames; the veryfast preset encodes about
  // three times faster than the default at much the same size, and the
  // encoder shares the processor with the software renderer.
  args.insert(args.end(), {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt", "yuv420p"});
  if (music) args.insert(args.end(), {"-c:a", "aac", "-b:a", "192k"});
  args.insert(args.end(), {"-f", settings.container});
  if (settings.container != "matroska") args.insert(args.end(), {"-movflags", "+faststart"});
  args.push_back(settings.path);
  return args;
}

// Starts ffmpeg reading the pipe's end `input`, its output thrown away, its
// errors in the log; sets video.child. Returns posix_spawnp's status.
int spawnFfmpeg(VideoPipe& video, std::vector<std::string>& args, int input) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, video.logFile, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A process group of its own: ^C reaches vorexcap, which stops ffmpeg and
  // removes the unfinished file.
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  const int spawned = posix_spawnp(&video.child, "ffmpeg", &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return spawned;
}

} // namespace

bool findOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string list = path;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string folder = list.substr(start, end - start);
    if (folder.empty()) folder = ".";
    const std::string candidate = folder + "/" + program;
    struct stat info {};
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

bool startVideo(VideoPipe& video, const VideoSettings& settings) {
  video = VideoPipe{};
  video.frameBytes = static_cast<size_t>(settings.width) * settings.height * 3;
  if (!openFfmpegLog(video)) return false;
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    video.error = std::string("cannot make a pipe for ffmpeg: ") + std::strerror(errno);
    closeFd(video.logFile);
    return false;
  }
  std::vector<std::string> args = ffmpegArguments(settings);
  const int spawned = spawnFfmpeg(video, args, pipeEnds[0]);
  close(pipeEnds[0]);
  video.input = pipeEnds[1];
  if (spawned != 0) {
    video.child = -1;
    video.error = std::string("cannot start ffmpeg: ") + std::strerror(spawned);
    closeFd(video.input);
    closeFd(video.logFile);
    return false;
  }
  return true;
}

bool writeVideoFrame(VideoPipe& video, const std::uint8_t* rgb) {
  size_t done = 0;
  while (done < video.frameBytes) {
    const ssize_t n = write(video.input, rgb + done, video.frameBytes - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // ffmpeg has gone away: its status and log tell why.
      const std::string cause = std::string("cannot feed ffmpeg: ") + std::strerror(errno);
      closeFd(video.input);
      std::string why;
      if (reap(video, why)) why = cause;
      video.error = failureReport(video, why);
      closeFd(video.logFile);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool finishVideo(VideoPipe& video) {
  closeFd(video.input);
  std::string why;
  const bool clean = reap(video, why);
  if (!clean) video.error = failureReport(video, why);
  closeFd(video.logFile);
  return clean;
}

void abortVideo(VideoPipe& video) {
  // The file is thrown away: no need to let ffmpeg finish it.
  if (video.child > 0) kill(video.child, SIGKILL);
  closeFd(video.input);
  std::string why;
  reap(video, why);
  closeFd(video.logFile);
}
