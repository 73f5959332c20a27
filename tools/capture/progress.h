// The progress line on standard error: frame, demo time, speed, time left.
#pragma once

#include <chrono>

struct Progress {
  int total = 0;        // frames to go through
  bool terminal = false;
  std::chrono::steady_clock::time_point start;
  std::chrono::steady_clock::time_point lastShown;
  int lastTenth = 0;     // without a terminal: one line per tenth
  const char* label = "";
};

void startProgress(Progress& progress, int total, const char* label);
// `done` frames of `total` are through; `seconds` is the last frame's demo time.
void showProgress(Progress& progress, int done, double seconds, bool last = false);
// Frames per second since startProgress.
double progressRate(const Progress& progress, int done);
