// vorexcap's command line and failures: bad options, outputs it cannot write,
// an ffmpeg that fails or is missing. Nothing may be claimed as written then.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "capture_fixture.h"

using namespace capture_fixture;

namespace {

// Lists the entries of a folder, leaving out "." and "..". A folder that cannot be opened gives an
// empty list, so a folder that was never made also counts as empty in the checks below.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

// Runs vorexcap in a folder of its own (where the default vorex.mp4 would go).
Outcome runIn(const std::string& folder, const std::string& arguments, const std::string& path = "") {
  // With a path, the tool runs under env PATH='...', so only those folders are searched for
  // programs such as ffmpeg. An empty path keeps the caller's PATH. The arguments are pasted into
  // the shell command as they stand, so each case must quote its own values.
  const std::string environment = path.empty() ? "" : "env PATH='" + path + "' ";
  return runCommand("cd '" + folder + "' && " + environment + vorexcap + " " + arguments);
}

// One rejected command line. arguments follows the --data option, and said must appear somewhere
// in the combined standard output and error.
struct BadCase {
  const char* arguments;
  const char* said; // part of the message
};

class BadOptions : public ::testing::TestWithParam<BadCase> {};

// A rejected option must exit with status 2, name the problem, point to --help and never say
// "wrote". The folder must stay empty, so not even the default vorex.mp4 is begun.
TEST_P(BadOptions, ExitWithStatusTwoAndWriteNothing) {
  testing_support::TempDir folder;
  const Outcome outcome = runIn(folder.path(), std::string("--data '") + showDataFolder() + "' " + GetParam().arguments);
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find(GetParam().said), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("--help"), std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find("wrote"), std::string::npos) << outcome.output;
  EXPECT_TRUE(filesIn(folder.path()).empty());
}

// The "no frame" case asks for 1.01 to 1.02 at 10 fps: a span of 0.01 s, a tenth of the 0.1 s
// between frames.
INSTANTIATE_TEST_SUITE_P(
    Table, BadOptions,
    ::testing::Values(BadCase{"--fps 0", "--fps"}, BadCase{"--fps 30x", "--fps"}, BadCase{"--fps 2.5", "--fps"},
                      BadCase{"--fps=1001", "--fps"}, BadCase{"--size 640", "--size"},
                      BadCase{"--size 8x8", "--size"}, BadCase{"--size 640x-480", "--size"},
                      BadCase{"--size 641x480", "even"}, BadCase{"--from -1", "--from"},
                      BadCase{"--from nan", "--from"}, BadCase{"--to 203", "--to"},
                      BadCase{"--from 5 --to 3", "before --to"}, BadCase{"--from 1.01 --to 1.02 --fps 10", "no frame"},
                      BadCase{"--bogus", "unknown option '--bogus'"}, BadCase{"extra", "unknown option 'extra'"},
                      BadCase{"--out", "--out needs a value"}, BadCase{"--out=", "non-empty"},
                      BadCase{"--out video.avi", ".mp4"}, BadCase{"--help=yes", "--help"},
                      BadCase{"--data /nonexistent-vorex-data", "data folder"},
                      BadCase{"--picture sharp", "--picture wants original, whole or enhanced, not 'sharp'"},
                      BadCase{"--picture", "--picture needs a value"},
                      BadCase{"--picture original --size 320x240", "--picture original needs a size of at least 640x480"},
                      BadCase{"--picture whole --size 1280x400", "--picture whole needs a size of at least 640x480"},
                      BadCase{"--supersample 0", "--supersample wants a whole number from 1 to 2"},
                      BadCase{"--supersample 3", "--supersample"},
                      BadCase{"--picture whole --supersample 2", "--supersample is for the enhanced picture"},
                      BadCase{"--supersample 1 --picture original", "--supersample is for the enhanced picture"}));

// Help exits with 0, names every option (with the three picture choices spelled as they are
// printed) and writes nothing into the folder.
TEST(CaptureHelp, PrintsTheOptionsAndSucceeds) {
  testing_support::TempDir folder;
  const Outcome outcome = runIn(folder.path(), "--help");
  EXPECT_EQ(outcome.status, 0);
  for (const char* option : {"--fps", "--size", "--picture original|whole|enhanced", "--supersample", "--from", "--to",
                             "--out", "--png", "--data"}) {
    EXPECT_NE(outcome.output.find(option), std::string::npos) << option;
  }
  EXPECT_TRUE(filesIn(folder.path()).empty());
}

// name becomes the suffix of the test's name through the lambda given to the instantiation below.
struct OutputCase {
  const char* name;
  std::string out; // relative to a fresh folder, or absolute
  bool png;        // the place is a PNG folder rather than a video
};

class UnwritableOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(UnwritableOutput, FailsBeforeRenderingAndClaimsNothing) {
  const OutputCase& c = GetParam();
  testing_support::TempDir folder;
  // Both folders are made before the run, so "taken.mp4" is a folder where the video would go. The
  // final count of 2 expects exactly these two entries.
  ASSERT_EQ(mkdir(folder.file("taken").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(folder.file("taken.mp4").c_str(), 0755), 0);
  // Absolute places such as those under /proc are used as given; other places are taken inside the
  // fresh folder.
  const std::string place = c.out[0] == '/' ? c.out : folder.file(c.out);
  const Outcome outcome = runIn(folder.path(), "--data '" + showDataFolder() + "' --fps 10 --to 0.5 " +
                                                   (c.png ? "--png '" : "--out '") + place + "'");
  EXPECT_NE(outcome.status, 0) << outcome.output;
  // A status other than 0 and 2 tells a failed write apart from a rejected option.
  EXPECT_NE(outcome.status, 2) << "not a bad option: " << outcome.output;
  EXPECT_NE(outcome.output.find(place), std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find("wrote"), std::string::npos) << outcome.output;
  // Only the two folders made above, nothing else and nothing half-written.
  EXPECT_EQ(filesIn(folder.path()).size(), 2u);
  // Nothing may be left inside the folder that was named as the video.
  EXPECT_TRUE(filesIn(folder.file("taken.mp4")).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnwritableOutput,
    ::testing::Values(OutputCase{"missingFolder", "no/such/folder/out.mp4", false},
                      OutputCase{"folderAsVideo", "taken.mp4", false},
                      OutputCase{"procFile", "/proc/vorex-test.mp4", false},
                      OutputCase{"pngUnderMissingFolder", "no/such/frames", true},
                      OutputCase{"pngUnderProc", "/proc/vorex-test-frames", true}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

// Stand-ins for ffmpeg that fail as a full disk would: early, while frames
// still come, or at the very end when all input was taken.
struct FailingEncoder {
  const char* name;
  const char* script;
};

class FailingFfmpeg : public ::testing::TestWithParam<FailingEncoder> {};

// The script becomes bin/ffmpeg, and bin comes first on PATH. /usr/bin:/bin stay on PATH so that
// sh, head and cat are still found. The tool runs in the empty work folder, which must still be
// empty afterwards.
TEST_P(FailingFfmpeg, IsReportedAndLeavesNoVideo) {
  testing_support::TempDir folder;
  ASSERT_EQ(mkdir(folder.file("bin").c_str(), 0755), 0);
  folder.write("bin/ffmpeg", std::string("#!/bin/sh\n") + GetParam().script);
  ASSERT_EQ(chmod(folder.file("bin/ffmpeg").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(folder.file("work").c_str(), 0755), 0);
  const Outcome outcome = runIn(folder.file("work"), "--data '" + showDataFolder() + "' --fps 10 --to 1",
                                folder.file("bin") + ":/usr/bin:/bin");
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_NE(outcome.output.find("ffmpeg failed"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("No space left on device"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("no video written"), std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find("wrote"), std::string::npos) << outcome.output;
  EXPECT_TRUE(filesIn(folder.file("work")).empty());
}

// atOnce fails before reading anything. midway takes 2000000 bytes of input first. atTheEnd drains
// all input with cat, so its failure comes only after every frame was sent.
INSTANTIATE_TEST_SUITE_P(
    Table, FailingFfmpeg,
    ::testing::Values(
        FailingEncoder{"atOnce", "echo 'out.mp4: No space left on device' >&2\nexit 1\n"},
        FailingEncoder{"midway", "head -c 2000000 >/dev/null\necho 'av_interleaved_write_frame(): No space left on device' >&2\nexit 1\n"},
        FailingEncoder{"atTheEnd", "cat >/dev/null\necho 'Error writing trailer: No space left on device' >&2\nexit 1\n"}),
    [](const ::testing::TestParamInfo<FailingEncoder>& info) { return info.param.name; });

// emptybin is the only folder on PATH, so no ffmpeg can be found.
TEST(MissingFfmpeg, VideoIsRefusedAndPngFramesStillWork) {
  testing_support::TempDir folder;
  ASSERT_EQ(mkdir(folder.file("emptybin").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(folder.file("work").c_str(), 0755), 0);
  const std::string data = "--data '" + showDataFolder() + "' --fps 10 --to 0.5";

  // Without --png the tool must refuse at once, suggest --png and leave work empty.
  const Outcome video = runIn(folder.file("work"), data, folder.file("emptybin"));
  EXPECT_EQ(video.status, 1) << video.output;
  EXPECT_NE(video.output.find("ffmpeg is not on PATH"), std::string::npos) << video.output;
  EXPECT_NE(video.output.find("--png"), std::string::npos) << video.output;
  EXPECT_TRUE(filesIn(folder.file("work")).empty());

  // The same run with --png must succeed without ffmpeg.
  const Outcome frames = runIn(folder.file("work"), data + " --png frames", folder.file("emptybin"));
  EXPECT_EQ(frames.status, 0) << frames.output;
  // 0.5 s at 10 fps gives 5 frame files.
  EXPECT_EQ(filesIn(folder.file("work/frames")).size(), 5u);
  // The output must show an ffmpeg command at the same frame rate for joining the frames
  // afterwards.
  EXPECT_NE(frames.output.find("ffmpeg -framerate 10"), std::string::npos) << "how to join them: " << frames.output;
}

} // namespace
