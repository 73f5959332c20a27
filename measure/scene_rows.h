// The parts of the timeline that vorexbench times one by one: the opening
// scene, the greeting (apart from its overlap and its pause), the greeting's
// overlap where the cloud field runs twice, and scenes 2 to 15.
#pragma once

#include <array>
#include <vector>

#include "timeline/scene_table.h"

// A stretch of demo time: lo excluded, hi included, as the timeline tests it.
struct TimeSpan {
  double lo;
  double hi;
};

struct SceneRow {
  const char* name;
  std::array<TimeSpan, 3> spans; // unused spans have lo == hi
  int scene;                     // sceneTrace.scene that every frame must report
  int words;                     // sceneTrace.wordCount that every frame must report
};

// The opening, the greeting, its overlap, then one row for each timed scene.
constexpr int sceneRowCount = 3 + timedSceneCount;
extern const std::array<SceneRow, sceneRowCount> sceneRows;

struct PlannedFrame {
  double seconds;
  int row; // index into sceneRows; -1 for a frame that no part holds
};

// `framesPerRow` frames for every row, spread evenly over the row's spans
// (midpoints of equal slices, never on a bound), all rows together in time
// order as the show would run them. The opening scene's first frame is at
// time 0, as in the show.
std::vector<PlannedFrame> planFrames(int framesPerRow);

// One frame every `stepMs` milliseconds of demo time from 0 to the show's
// end, as the show draws them when it keeps its timer's pace (5 ms): the
// effects, which move once per frame, are then in the state the viewer sees.
// Frames that no part holds (the gap after the opening, the greeting's
// pause) are planned too, with row -1, since the show counts them.
std::vector<PlannedFrame> planPacedFrames(int stepMs);

// Whether the timeline, given this frame's time, runs the row's scene: the
// single-precision demo time lies inside one of the row's spans.
bool frameInRow(const SceneRow& row, double seconds);
