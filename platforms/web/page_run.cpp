#include "platforms/web/page_run.h"

#include <GL/gl.h>
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/picture.h"
#include "host/picture/picture_choice.h"
#include "host/shared/fixed_rate.h"
#include "host/shared/options.h"
#include "host/player/player.h"
#include "measure/frame_stats.h"
#include "platforms/web/page.h"
#include "platforms/web/page_present.h"
#include "platforms/web/page_state.h"
#include "core/facts.h"
#include "measure/scene_rows.h"

PageRun pageRun;

namespace {

int nextStillFrame = 0; // frames before it have been run

// The options as the address gives them; readPageRun makes a PageRun of them.
struct PageOptions {
  double from = 0.0;
  double skip = 0.0;
  bool skipGiven = false;
  int still = 0;
  bool stillGiven = false;
  int fps = PageRun{}.fps;
  int bench = 0;
  bool benchGiven = false;
  bool loop = false;
  std::string picture{pictureWord(0)};
};

constexpr Option<PageOptions> pageOptions[] = {
    secondsOption("--from", &PageOptions::from, 0.0, showLength, "S",
                  "the show from S seconds on, the frames before run unseen"),
    secondsOption("--skip", &PageOptions::skip, 0.0, showLength, "S",
                  "the show from S seconds on at once, the frames before not run", &PageOptions::skipGiven),
    flagOption("--loop", &PageOptions::loop, "the show runs again from its beginning at its end"),
    wholeOption("--still", &PageOptions::still, 0, 1000000, "N", "frame N of a fixed-rate run, then stop",
                &PageOptions::stillGiven),
    wholeOption("--fps", &PageOptions::fps, 1, 1000, "F", "the still run's frames per second (default {default})"),
    wholeOption("--bench", &PageOptions::bench, 1, 10000, "N", "time N frames in every part of the timeline",
                &PageOptions::benchGiven),
    choiceOption("--picture", &PageOptions::picture, pictureWords,
                 "how the picture fills the screen: every show pixel the same size (original),\n"
                 "whole multiples only (whole), or the scenes drawn at the screen's own pixels\n"
                 "(enhanced); default {default}"),
};

} // namespace

bool readPageRun(int argc, char** argv, PageRun& run) {
  PageOptions options;
  OptionsAsked asked;
  std::string message;
  if (!parseOptions(argc, argv, pageOptions, options, asked, message)) {
    std::fprintf(stderr, "page: %s\n", message.c_str());
    return false;
  }
  if (asked.help || asked.version) {
    // The address never asks for these; whoever does gets what it may ask
    // for, and no show.
    std::fputs(optionUsage("usage: page [options]\n", pageOptions, "").c_str(), stdout);
    return false;
  }
  run.from = options.skipGiven ? options.skip : options.from;
  run.catchUp = !options.skipGiven;
  run.loop = options.loop;
  run.fps = options.fps;
  const PictureChoice picture = pictureChoiceFor(options.picture);
  run.scaling = picture.scaling;
  run.enhanced = picture.enhanced;
  if (options.stillGiven) {
    run.kind = PageRunKind::still;
    run.frame = options.still;
  }
  if (options.benchGiven) {
    run.kind = PageRunKind::bench;
    run.benchFrames = options.bench;
  }
  return true;
}

int firstFrameFrom(double seconds) { return firstFrameAt(seconds, seekFps); }

bool drawStillFrame(int frame) {
  const double seconds = showFrameTime(frame, pageRun.fps);
  if (frame < nextStillFrame || !showFrameShown(seconds)) return false;
  // At every rate frame by frame from where the last still frame left the
  // show, never restarted: a seek's frame (restarted, then replayed) is
  // compared with these.
  for (int n = nextStillFrame; n < frame; ++n) stepShowFrame(showFrameTime(n, pageRun.fps), n);
  uploadPendingPictures();
  drawShowFrame(seconds, frame);
  keepShowPixels();
  presentWatchingState();
  nextStillFrame = frame + 1;
  reportGlErrors("in the still frame");
  return true;
}

void runPageBench() {
  const std::vector<PlannedFrame> plan = planFrames(pageRun.benchFrames);
  std::vector<std::vector<double>> times(sceneRowCount);
  std::vector<double> setUp(sceneRowCount, 0.0);
  GLubyte pixel[4];
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const double start = emscripten_get_now();
    drawShowFrame(plan[i].seconds, static_cast<int>(i));
    // The browser runs GL in another process: reading a pixel waits for it.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    const double ms = emscripten_get_now() - start;
    const int row = plan[i].row;
    if (row < 0) continue;
    if (setUp[row] == 0.0) setUp[row] = ms; // the part's first frame uploads its pictures
    else times[row].push_back(ms);
  }
  std::printf("part,median_ms,p99_ms,first_ms\n");
  for (int row = 0; row < sceneRowCount; ++row) {
    std::printf("%s,%.2f,%.2f,%.2f\n", sceneRows[row].name, median(times[row]), percentile(times[row], 99.0),
                setUp[row]);
  }
  presentPageFrame(); // the last frame on the screen, untimed
  reportGlErrors("in the bench");
}
