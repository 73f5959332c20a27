#include "measure/scene_rows.h"

#include <algorithm>

namespace {

constexpr TimeSpan none = {0.0, 0.0};

double spanLength(const TimeSpan& span) { return span.hi - span.lo; }

bool inSpan(const TimeSpan& span, double seconds) {
  if (spanLength(span) <= 0.0) return false;
  // The timeline widens the float demo time to double for every test.
  const double time = static_cast<float>(seconds);
  return span.lo < time && time <= span.hi;
}

// The point at `fraction` (0 to 1) of the row's spans laid end to end.
double pointInRow(const SceneRow& row, double fraction) {
  double total = 0.0;
  for (const TimeSpan& span : row.spans) total += spanLength(span);
  double left = fraction * total;
  for (const TimeSpan& span : row.spans) {
    const double length = spanLength(span);
    if (length <= 0.0) continue;
    if (left <= length) return span.lo + left;
    left -= length;
  }
  return row.spans[0].hi;
}

} // namespace

// The opening's test is the clock reading <= 13.5, from the first frame at 0
// (its span's lower bound only lets 0 in).
// The greeting leaves out (30.9, 31.0], its own row, and the pause
// (36.6, 37.4], in which nothing is drawn.
const std::array<SceneRow, sceneRowCount> sceneRows = {{
    {"scene1", {{{-1.0, 13.5}, none, none}}, 1, 0},
    {"greeting", {{{13.6, 30.9}, {31.0, 36.6}, {37.4, 40.9}}}, 0, 1},
    {"greeting_overlap", {{{30.9, 31.0}, none, none}}, 0, 2},
    {"scene2", {{{40.9, 54.7}, none, none}}, 2, 0},
    {"scene3", {{{54.7, 68.0}, none, none}}, 3, 0},
    {"scene4", {{{68.0, 79.0}, none, none}}, 4, 0},
    {"scene5", {{{79.0, 81.5}, none, none}}, 5, 0},
    {"scene6", {{{81.5, 94.0}, none, none}}, 6, 0},
    {"scene7", {{{94.0, 109.0}, none, none}}, 7, 0},
    {"scene8", {{{109.0, 116.0}, none, none}}, 8, 0},
    {"scene9", {{{116.0, 126.0}, none, none}}, 9, 0},
    {"scene10", {{{126.0, 136.0}, none, none}}, 10, 0},
    {"scene11", {{{136.0, 156.0}, none, none}}, 11, 0},
    {"scene12", {{{156.0, 175.0}, none, none}}, 12, 0},
    {"scene13", {{{175.0, 190.0}, none, none}}, 13, 0},
    {"scene14", {{{190.0, 199.0}, none, none}}, 14, 0},
    {"scene15", {{{199.0, 202.0}, none, none}}, 15, 0},
}};

std::vector<PlannedFrame> planFrames(int framesPerRow) {
  std::vector<PlannedFrame> frames;
  if (framesPerRow < 1) return frames;
  frames.reserve(static_cast<std::size_t>(framesPerRow) * sceneRowCount);
  for (int r = 0; r < sceneRowCount; ++r) {
    const SceneRow& row = sceneRows[static_cast<std::size_t>(r)];
    for (int k = 0; k < framesPerRow; ++k) {
      // The opening runs from the show's first frame, at time 0.
      const double seconds = r == 0 ? row.spans[0].hi * k / framesPerRow
                                    : pointInRow(row, (k + 0.5) / framesPerRow);
      frames.push_back({seconds, r});
    }
  }
  std::stable_sort(frames.begin(), frames.end(),
                   [](const PlannedFrame& a, const PlannedFrame& b) { return a.seconds < b.seconds; });
  return frames;
}

std::vector<PlannedFrame> planPacedFrames(int stepMs) {
  std::vector<PlannedFrame> frames;
  if (stepMs < 1) return frames;
  // Whole milliseconds, as the demo clock reads them.
  constexpr long showEndMs = 202000;
  for (long ms = 0; ms < showEndMs; ms += stepMs) {
    const double seconds = static_cast<double>(ms) / 1000.0;
    int row = -1;
    for (int r = 0; r < sceneRowCount && row < 0; ++r) {
      if (frameInRow(sceneRows[static_cast<std::size_t>(r)], seconds)) row = r;
    }
    frames.push_back({seconds, row});
  }
  return frames;
}

bool frameInRow(const SceneRow& row, double seconds) {
  return std::any_of(row.spans.begin(), row.spans.end(),
                     [seconds](const TimeSpan& span) { return inSpan(span, seconds); });
}
