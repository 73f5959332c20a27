// The whole show, every scene and every word window, at 10 frames per second
// on the offscreen host, as the tools run it: no step may leave a GL error
// behind. Start-up and each frame are checked on their own, and an error
// names the frame, its demo time and its scene. The runs: the project's data
// set drawn alone, as the windowed program draws it; the same put on a
// larger display, as the full-screen window does; a folder without data.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "capture_fixture.h"
#include "platforms/linux/offscreen/offscreen.h"
#include "host/shared/fixed_rate.h"
#include "core/platform.h"
#include "host/picture/present.h"
#include "host/shared/start_up.h"
#include "core/facts.h"
#include "support.h"
#include "measure/scene_rows.h"
#include "timeline/scene_trace.h"

namespace {

enum class Data { projectSet, emptyFolder };

struct ShowRun {
  const char* name;
  Data data;
  int framesPerSecond; // 10 reach every scene and every word window
  int displayWidth;    // 0: the show's own framebuffer only
  int displayHeight;
};

// The part of the timeline a frame belongs to, by its demo time.
std::string partOf(double seconds) {
  for (const SceneRow& row : sceneRows)
    if (frameInRow(row, seconds)) return row.name;
  return "between parts";
}

// Every GL error pending, as text; empty when there is none. A context that
// was lost answers errors for good, so the list is cut short.
std::string takeGlErrors() {
  std::string errors;
  for (int count = 0; count < 8; ++count) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) break;
    char text[16];
    std::snprintf(text, sizeof text, " 0x%04x", error);
    errors += text;
  }
  return errors;
}

// Runs the show in this process and ends it: status 0 when nothing failed,
// else 1 with each failure on standard error.
[[noreturn]] void runWholeShow(const ShowRun& run, const std::string& data) {
  testing_support::ScopedChdir cwd(data);
  // In the programs' start-up order, so the random source is in step.
  keepFreedMemory();
  startShowTables();
  // A display larger than the show is the framebuffer itself, the show drawn
  // into its corner and presented, as in the full-screen window.
  const int width = run.displayWidth > 0 ? run.displayWidth : showWidth;
  const int height = run.displayHeight > 0 ? run.displayHeight : showHeight;
  OffscreenHost host;
  if (!openOffscreenHost(host, width, height)) {
    std::fprintf(stderr, "no offscreen host: %s\n", host.error);
    std::exit(1);
  }
  if (run.displayWidth > 0) startPresenter(width, height);
  int failures = 0;
  const auto check = [&](const std::string& where) {
    const std::string errors = takeGlErrors();
    if (errors.empty()) return;
    if (++failures <= 40) std::fprintf(stderr, "GL error%s after %s\n", errors.c_str(), where.c_str());
  };
  std::string log = testing_support::captureStdout([&] {
    startShowData(width, height);
  });
  check("start-up");
  int frames = 0;
  for (int index = 0;; ++index) {
    const double seconds = showFrameTime(index, run.framesPerSecond);
    if (!showFrameShown(seconds)) break;
    log += testing_support::captureStdout([&] { runShowFrame(seconds, index); });
    char where[160];
    std::snprintf(where, sizeof where, "frame %d at %.1f s (%s: scene %d and %d word windows ran)", index, seconds,
                  partOf(seconds).c_str(), sceneTrace.scene, sceneTrace.wordCount);
    check(where);
    ++frames;
  }
  if (failures > 0) std::fprintf(stderr, "%d steps of %d left GL errors\n", failures, frames + 1);
  // Every frame of the show, through to its last.
  if (frames != static_cast<int>(showLength) * run.framesPerSecond) {
    std::fprintf(stderr, "%d frames run\n", frames);
    ++failures;
  }
  // What the show reports of GL on its own log counts as well.
  if (log.find("GL error") != std::string::npos) {
    std::fprintf(stderr, "the log tells of GL errors:\n%s\n", log.c_str());
    ++failures;
  }
  std::fflush(stderr);
  std::_Exit(failures == 0 ? 0 : 1);
}

class WholeShow : public testing::TestWithParam<ShowRun> {};

TEST_P(WholeShow, LeavesNoGlError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const ShowRun run = GetParam();
  const testing_support::TempDir empty;
  std::string data = capture_fixture::binaryDir + "/data";
  if (run.data == Data::emptyFolder) {
    data = empty.path(); // every file missing: the show runs all the same
  } else {
    ASSERT_TRUE(capture_fixture::fileExists(data + "/data.txt")) << "the data set is not built in " << data;
  }
  // A process of its own: the show's state is program-wide.
  EXPECT_EXIT(runWholeShow(run, data), testing::ExitedWithCode(0), "^$");
}

INSTANTIATE_TEST_SUITE_P(Hosts, WholeShow,
                         // Presenting adds the same steps to every frame: two
                         // frames a second still reach every scene.
                         testing::Values(ShowRun{"window", Data::projectSet, 10, 0, 0},
                                         ShowRun{"fullScreenDisplay", Data::projectSet, 2, 1024, 768},
                                         ShowRun{"windowWithoutData", Data::emptyFolder, 10, 0, 0}),
                         [](const testing::TestParamInfo<ShowRun>& info) { return std::string(info.param.name); });

} // namespace
