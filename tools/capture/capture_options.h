// The command line of vorexcap.
#pragma once

#include <string>

#include "core/facts.h"
#include "host/shared/options.h"

struct CaptureOptions {
  int fps = 60;
  int width = showWidth;
  int height = showHeight;
  double from = 0.0;  // seconds of demo time
  double to = showLength; // frames before this time are captured
  std::string out;    // video file; empty: none asked for (vorex.mp4 unless --png)
  std::string png;    // folder for numbered PNG frames; empty: none
  std::string data = ".";
  std::string picture; // "original", "whole" or "enhanced"; empty: not given (see capturePicture)
  int supersample = 2; // the enhanced picture drawn at this many times its size, then averaged
  bool supersampleGiven = false;
  bool calm = false; // the calmer picture, with reduced flashing (host/picture/present_calm.h)
};

// The pictures a capture can have. Where the show's 4:3 area is 640 x 480
// they are all the show's own frames.
enum class CapturePicture {
  original, // drawn at 640 x 480, then scaled evenly into the area (the full-screen window's picture)
  whole,    // the same in whole multiples only: wider bars, nothing blended
  enhanced, // drawn at the area's own size, smooth pictures, wire-frames of their weight, supersampled
};

// The picture asked for; without --picture the enhanced one.
CapturePicture capturePicture(const CaptureOptions& options);

// Reads the arguments into options. On a bad argument returns false with a
// one-line reason in message. After --help or --version, as asked, the
// options are read but not checked against each other.
bool parseCaptureOptions(int argc, char** argv, CaptureOptions& options, OptionsAsked& asked, std::string& message);

// The ffmpeg container for a video file name, by its extension: "mp4" (.mp4,
// .m4v or none), "mov" or "matroska" (.mkv); empty for any other.
std::string videoContainer(const std::string& path);

// The usage text for --help.
std::string captureUsage();

// The frames to capture, [first, end): frame n has demo time n / fps; the last
// one lies before --to and before the end of the show.
int firstCaptureFrame(const CaptureOptions& options);
int endCaptureFrame(const CaptureOptions& options);
