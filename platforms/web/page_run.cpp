#include "platforms/web/page_run.h"

#include <GL/gl.h>
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/shared/fixed_rate.h"
#include "measure/frame_stats.h"
#include "platforms/web/page.h"
#include "core/facts.h"
#include "measure/scene_rows.h"

PageRun pageRun;

namespace {

constexpr double timeSlack = 1e-9;

int nextStillFrame = 0; // frames before it have been run

bool readNumber(const char* text, double low, double high, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && value >= low && value <= high;
}

} // namespace

bool readPageRun(int argc, char** argv, PageRun& run) {
  for (int i = 1; i < argc; ++i) {
    const char* name = argv[i];
    double value = 0.0;
    if (i + 1 >= argc) {
      std::fprintf(stderr, "page: missing value after %s\n", name);
      return false;
    }
    const char* text = argv[++i];
    if (std::strcmp(name, "--from") == 0 && readNumber(text, 0.0, showLength, value)) {
      run.from = value;
    } else if (std::strcmp(name, "--skip") == 0 && readNumber(text, 0.0, showLength, value)) {
      run.from = value;
      run.catchUp = false;
    } else if (std::strcmp(name, "--still") == 0 && readNumber(text, 0, 1000000, value)) {
      run.kind = PageRunKind::still;
      run.frame = static_cast<int>(value);
    } else if (std::strcmp(name, "--fps") == 0 && readNumber(text, 1, 1000, value)) {
      run.fps = static_cast<int>(value);
    } else if (std::strcmp(name, "--bench") == 0 && readNumber(text, 1, 10000, value)) {
      run.kind = PageRunKind::bench;
      run.benchFrames = static_cast<int>(value);
    } else {
      std::fprintf(stderr, "page: bad option %s %s\n", name, text);
      return false;
    }
  }
  return true;
}

int firstFrameFrom(double seconds) { return static_cast<int>(std::ceil(seconds * catchUpFps - timeSlack)); }

void runUnseenFrames(int first, int end, int fps) {
  // Drawn in full: some scenes clear only the colour and draw against the
  // depth that the frames before them left.
  for (int n = first; n < end; ++n) {
    const double seconds = showFrameTime(n, fps);
    if (!showFrameShown(seconds)) break;
    drawShowFrame(seconds, n);
  }
}

bool drawStillFrame(int frame) {
  const double seconds = showFrameTime(frame, pageRun.fps);
  if (frame < nextStillFrame || !showFrameShown(seconds)) return false;
  runUnseenFrames(nextStillFrame, frame, pageRun.fps);
  drawShowFrame(seconds, frame);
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
  reportGlErrors("in the bench");
}
