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

// The greeting's stretches with one word on screen, and those where two
// overlap, found by walking the word windows in order: a stretch ends where
// a window does not run straight into the next.
struct GreetingSpans {
  std::array<TimeSpan, 3> single{};
  int singleCount = 0;
  std::array<TimeSpan, 1> overlap{};
  int overlapCount = 0;
};

constexpr GreetingSpans findGreetingSpans() {
  GreetingSpans spans;
  double from = wordWindows.front().lo;
  for (int k = 0; k + 1 < wordCount; ++k) {
    const WordWindow& word = wordWindows[static_cast<std::size_t>(k)];
    const WordWindow& next = wordWindows[static_cast<std::size_t>(k + 1)];
    if (word.hi == next.lo) continue;
    const bool overlapping = next.lo < word.hi;
    const double to = overlapping ? next.lo : word.hi;
    spans.single[static_cast<std::size_t>(spans.singleCount++)] = {from, to};
    if (overlapping) spans.overlap[static_cast<std::size_t>(spans.overlapCount++)] = {next.lo, word.hi};
    from = overlapping ? word.hi : next.lo;
  }
  spans.single[static_cast<std::size_t>(spans.singleCount++)] = {from, wordWindows.back().hi};
  return spans;
}

constexpr GreetingSpans greeting = findGreetingSpans();
static_assert(greeting.singleCount == 3 && greeting.overlapCount == 1,
              "the greeting's rows have room for three stretches and one overlap");

// "scene1" to "scene15", made from the scene numbers.
struct RowName {
  char text[8] = {};
};

constexpr RowName sceneRowName(int scene) {
  constexpr char prefix[] = "scene";
  RowName name;
  int n = 0;
  for (; prefix[n] != '\0'; ++n) name.text[n] = prefix[n];
  if (scene >= 10) name.text[n++] = static_cast<char>('0' + scene / 10);
  name.text[n] = static_cast<char>('0' + scene % 10);
  return name;
}

constexpr std::array<RowName, timedSceneCount> listTimedRowNames() {
  std::array<RowName, timedSceneCount> names{};
  for (int i = 0; i < timedSceneCount; ++i) names[static_cast<std::size_t>(i)] = sceneRowName(firstTimedScene + i);
  return names;
}

constexpr RowName openingRowName = sceneRowName(openingScene);
constexpr std::array<RowName, timedSceneCount> timedRowNames = listTimedRowNames();

// The opening's test is the clock reading against openingEnd, from the first
// frame at 0 (its span's lower bound only lets 0 in). The greeting leaves out
// its overlap, which is its own row, and its pause, in which nothing is drawn.
constexpr std::array<SceneRow, sceneRowCount> listSceneRows() {
  std::array<SceneRow, sceneRowCount> rows{};
  rows[0] = {openingRowName.text, {{{-1.0, openingEnd}, none, none}}, openingScene, 0};
  rows[1] = {"greeting", greeting.single, 0, 1};
  rows[2] = {"greeting_overlap", {{greeting.overlap[0], none, none}}, 0, 2};
  for (int i = 0; i < timedSceneCount; ++i) {
    rows[static_cast<std::size_t>(3 + i)] = {timedRowNames[static_cast<std::size_t>(i)].text,
                                             {{{timedScenes[static_cast<std::size_t>(i)].start, timedSceneEnd(i)},
                                               none, none}},
                                             firstTimedScene + i, 0};
  }
  return rows;
}

} // namespace

constexpr std::array<SceneRow, sceneRowCount> sceneRows = listSceneRows();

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
  constexpr long showEndMs = static_cast<long>(showLength * 1000.0);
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
