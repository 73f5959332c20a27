// How the page runs the show, from the options its address gave:
//   (none)             the show from its beginning
//   --from S           the show from S seconds on: the frames before S run
//                      unseen at 60 frames per second, as a recording made
//                      from S runs them and a seek does (host/player/player.h),
//                      then the clock and the music start at S
//   --loop             the show runs again from its beginning at its end
//   --skip S           the show from S seconds on at once, the frames before
//                      not run (what they leave behind is missing)
//   --still N --fps F  frame N of a fixed-rate run, the frames before it
//                      unseen; the page then stops (its pixels are compared
//                      with the offscreen host's)
//   --bench N          N frames in every part of the timeline, timed
//   --picture P        how the show fills the viewer's screen: its 640 x
//                      480 pixels, original (every show pixel the same size,
//                      scaled smoothly past the largest whole multiple) or
//                      whole (whole multiples only, nothing blended); or
//                      enhanced (the scenes drawn at the screen's own pixels)
#pragma once

#include "host/picture/screen_fit.h"

enum class PageRunKind { show, still, bench };

struct PageRun {
  PageRunKind kind = PageRunKind::show;
  double from = 0.0;   // seconds
  bool catchUp = true; // run the frames before `from`
  bool loop = false;
  int frame = 0;       // still: the frame drawn
  int fps = 10;        // still: the run's frame rate
  int benchFrames = 0; // bench: frames per part
  ShowScaling scaling = ShowScaling::even;
  bool enhanced = false;
};

extern PageRun pageRun;

// Reads the options after argv[0] by the table the tools' options are read
// by (host/shared/options.h). False, with a message on standard error, for
// anything else; false too after printing the list for --help or --version.
bool readPageRun(int argc, char** argv, PageRun& run);

// The first frame of a run at the seeks' rate (seekFps) at or after
// `seconds`: where a later start begins.
int firstFrameFrom(double seconds);

// Still run: draws `frame` after running the ones before it that were not
// run yet unseen (fixed_rate.h's stepShowFrame), keeps its pixels
// (keptShowPixels) and presents it, watching the GL state (page_state.h).
// False for a frame already passed or past the show's end.
bool drawStillFrame(int frame);

// Bench run: times pageRun.benchFrames frames in every part of the
// timeline and prints a table on standard output.
void runPageBench();
