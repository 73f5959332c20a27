// The video encoder: ffmpeg in a child process, fed raw RGB frames through a
// pipe, writing H.264 with the music into a file.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

struct VideoPipe {
  pid_t child = -1;
  int input = -1;        // write end of the pipe into ffmpeg
  int logFile = -1;      // ffmpeg's own messages, shown only when it fails
  size_t frameBytes = 0;
  std::string error;     // why the last step failed
};

struct VideoSettings {
  int width = 0;
  int height = 0;
  int fps = 0;
  std::string path;      // where ffmpeg writes
  std::string container; // ffmpeg muxer name: "mp4", "mov" or "matroska"
  std::string music;     // audio file to mux; empty: a silent video
  double musicStart = 0; // seconds into the music of the first frame
  double duration = 0;   // seconds of video
};

// Whether a program of this name is on PATH.
bool findOnPath(const char* program);

bool startVideo(VideoPipe& video, const VideoSettings& settings);
// One frame, width * height * 3 bytes of RGB, rows top-down.
bool writeVideoFrame(VideoPipe& video, const std::uint8_t* rgb);
// Ends the input and waits for ffmpeg; true only if it finished cleanly.
bool finishVideo(VideoPipe& video);
// Stops ffmpeg without waiting for a clean file (interruption, failure).
void abortVideo(VideoPipe& video);
