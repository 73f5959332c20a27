// vorexcap: frame count, frames equal to the windowed host's, the video's
// streams, the music in step with demo time, --from and --size.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "capture_fixture.h"

using namespace capture_fixture;

namespace {

using Fields = std::map<std::string, std::string>;

// ffprobe's view of a file: one record per stream, then the container.
struct Probe {
  // One record per ffprobe line that carries codec_type, kept in the order ffprobe prints the
  // streams.
  std::vector<Fields> streams;
  // The line without codec_type, which holds the container's duration; if there are several such
  // lines, the last one wins.
  Fields format;
  // The raw ffprobe text, kept even when the probe fails so that assertions can print it.
  std::string output;
};

// Runs ffprobe in compact form with p=0, so each line is key=value pairs split by '|'; for example
// "codec_type=video|codec_name=h264|width=640" gives three fields. -count_frames makes ffprobe
// decode the file so that nb_read_frames is filled. On a nonzero exit status, streams and format
// stay empty, so streamOf returns null.
Probe probe(const std::string& path) {
  Probe result;
  const Outcome outcome = runCommand(
      "ffprobe -v error -count_frames -show_entries "
      "stream=codec_type,codec_name,width,height,r_frame_rate,nb_read_frames,duration "
      "-show_entries format=duration -of compact=p=0 '" + path + "'");
  result.output = outcome.output;
  if (outcome.status != 0) return result;
  size_t start = 0;
  while (start < outcome.output.size()) {
    size_t end = outcome.output.find('\n', start);
    // A last line with no trailing newline is still parsed; a trailing newline just ends the loop,
    // because start then equals the size.
    if (end == std::string::npos) end = outcome.output.size();
    const std::string line = outcome.output.substr(start, end - start);
    start = end + 1;
    Fields fields;
    size_t at = 0;
    while (at < line.size()) {
      size_t bar = line.find('|', at);
      if (bar == std::string::npos) bar = line.size();
      const std::string pair = line.substr(at, bar - at);
      const size_t equals = pair.find('=');
      // Pairs without '=' are dropped; the key runs to the first '=', so a value may itself
      // contain '='.
      if (equals != std::string::npos) fields[pair.substr(0, equals)] = pair.substr(equals + 1);
      at = bar + 1;
    }
    // Empty lines give no fields and are neither a stream nor the format.
    if (fields.empty()) continue;
    if (fields.count("codec_type")) result.streams.push_back(fields);
    else result.format = fields;
  }
  return result;
}

// Returns the first stream of that type, as a pointer into p, so p must outlive the result.
const Fields* streamOf(const Probe& p, const std::string& type) {
  for (const Fields& f : p.streams) {
    if (f.count("codec_type") && f.at("codec_type") == type) return &f;
  }
  return nullptr;
}

// A missing key gives -1, which matches no expected size or count; atof turns a non-numeric value
// into 0.
double number(const Fields& f, const std::string& key) {
  return f.count(key) ? std::atof(f.at(key).c_str()) : -1.0;
}

// Gives every entry except "." and ".." in readdir's order, which is not sorted; if the folder
// cannot be opened, the result is empty.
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

// The number is zero-padded to six digits, so 7 gives vorex_000007.png; frames are numbered from 0
// within each capture.
std::string pngName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "vorex_%06d.png", n);
  return name;
}

// The data path is wrapped in single quotes so that the shell takes it as one argument.
Outcome capture(const std::string& data, const std::string& arguments) {
  return runCommand(vorexcap + " --data '" + data + "' " + arguments);
}

// The loudest sample of the first `seconds` of a file's sound, in dB.
double maxVolume(const std::string& path, double seconds) {
  // -map 0:a runs volumedetect on the audio stream only, and -t limits it to the first `seconds`
  // of the file.
  const Outcome outcome = runCommand("ffmpeg -nostats -hide_banner -t " + std::to_string(seconds) + " -i '" +
                                     path + "' -map 0:a -af volumedetect -f null /dev/null");
  const size_t at = outcome.output.find("max_volume:");
  // If there is no max_volume line, the result is 1000, far above any real level.
  if (at == std::string::npos) return 1000.0;
  // Skips the 11 characters of "max_volume:"; atof skips the space and stops before " dB".
  return std::atof(outcome.output.c_str() + at + 11);
}

// One capture of the first two seconds at 10 fps, as PNG frames and video,
// shared by the tests below.
class ShortCapture : public ::testing::Test {
protected:
  // The capture runs once for the whole suite; each test first asserts its status, so one failed
  // run fails them all and shows its output.
  static void SetUpTestSuite() {
    folder = new testing_support::TempDir;
    data = showDataFolder();
    // --to 2 at 10 fps is frames 0 to 19.
    result = capture(data, "--fps 10 --to 2 --png '" + folder->file("frames") + "' --out '" +
                               folder->file("short.mp4") + "'");
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  static testing_support::TempDir* folder;
  static std::string data;
  static Outcome result;
};

testing_support::TempDir* ShortCapture::folder = nullptr;
std::string ShortCapture::data;
Outcome ShortCapture::result;

TEST_F(ShortCapture, TwoSecondsAtTenFpsAreTwentyFrames) {
  ASSERT_EQ(result.status, 0) << result.output;
  auto names = filesIn(folder->file("frames"));
  // The names are sorted because readdir's order is not fixed; the folder must hold exactly these
  // 20 files and nothing else.
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected;
  for (int n = 0; n < 20; ++n) expected.push_back(pngName(n));
  EXPECT_EQ(names, expected);
  EXPECT_NE(result.output.find("wrote"), std::string::npos) << result.output;
}

TEST_F(ShortCapture, FramesEqualTheWindowedHost) {
  ASSERT_EQ(result.status, 0) << result.output;
  const std::vector<int> frames = {0, 7, 19};
  // The windowed host writes each listed frame as window_<n>.rgb, raw RGB in the same layout as a
  // decoded PNG.
  const Outcome window = runCommand(vorexframes + " --host window --fps 10 --frames 0,7,19 --data '" + data +
                                    "' --out '" + folder->file("window_") + "'");
  ASSERT_EQ(window.status, 0) << window.output;
  for (int n : frames) {
    const auto captured = decodePng(folder->file("frames/" + pngName(n)), folder->file("decoded"));
    const auto inWindow = readFile(folder->file("window_" + std::to_string(n) + ".rgb"));
    ASSERT_EQ(captured.size(), 640u * 480u * 3u) << "frame " << n;
    // The frames must be identical pixel for pixel, not just close.
    EXPECT_EQ(differingPixels(captured, inWindow), 0u) << "frame " << n;
    // This keeps two equally blank frames from passing as equal.
    EXPECT_GT(colourCount(captured), 16u) << "frame " << n << " is blank";
  }
}

TEST_F(ShortCapture, VideoHasTheFramesAndTheMusic) {
  ASSERT_EQ(result.status, 0) << result.output;
  const Probe p = probe(folder->file("short.mp4"));
  const Fields* video = streamOf(p, "video");
  ASSERT_NE(video, nullptr) << p.output;
  EXPECT_EQ(video->at("codec_name"), "h264");
  EXPECT_EQ(number(*video, "width"), 640);
  EXPECT_EQ(number(*video, "height"), 480);
  EXPECT_EQ(video->at("r_frame_rate"), "10/1");
  // This count comes from the -count_frames decode in probe.
  EXPECT_EQ(number(*video, "nb_read_frames"), 20);
  EXPECT_NEAR(number(p.format, "duration"), 2.0, 0.05) << p.output;
  const Fields* audio = streamOf(p, "audio");
  ASSERT_NE(audio, nullptr) << "no music in the video: " << p.output;
  EXPECT_NEAR(number(*audio, "duration"), 2.0, 0.05) << p.output;

  // The video holds the captured frames, right side up. H.264 is lossy and
  // keeps colour at quarter resolution, so compare brightness, and only near.
  const auto png = decodePng(folder->file("frames/" + pngName(7)), folder->file("png7"));
  // select=eq(n\,7) keeps decoded frame 7, with the comma escaped for the filter graph; rgb24
  // rawvideo gives the same byte layout as the decoded PNG.
  const Outcome decoded = runCommand("ffmpeg -v error -y -i '" + folder->file("short.mp4") +
                                     "' -vf 'select=eq(n\\,7)' -frames:v 1 -f rawvideo -pix_fmt rgb24 '" +
                                     folder->file("video7.rgb") + "'");
  ASSERT_EQ(decoded.status, 0) << decoded.output;
  const auto fromVideo = readFile(folder->file("video7.rgb"));
  ASSERT_EQ(fromVideo.size(), png.size());
  // Brightness uses the 0.299 / 0.587 / 0.114 weights, so colour subsampling barely affects it.
  auto luma = [](const std::vector<std::uint8_t>& rgb, size_t pixel) {
    return 0.299 * rgb[pixel * 3] + 0.587 * rgb[pixel * 3 + 1] + 0.114 * rgb[pixel * 3 + 2];
  };
  double straight = 0;
  double flipped = 0;
  const size_t pixels = 640 * 480;
  for (size_t i = 0; i < pixels; ++i) {
    // Maps row r to row 479 - r in the same column: pixel 5, in row 0, pairs with pixel 479 * 640
    // + 5.
    const size_t mirrored = (479 - i / 640) * 640 + i % 640;
    straight += std::abs(luma(fromVideo, i) - luma(png, i));
    flipped += std::abs(luma(fromVideo, i) - luma(png, mirrored));
  }
  straight /= pixels;
  flipped /= pixels;
  EXPECT_LT(straight, 6.0) << "flipped: " << flipped;
  // The straight difference must also be under a quarter of the flipped one, so an upside-down
  // video fails even if its mean difference stays under 6.
  EXPECT_LT(straight * 4, flipped);
}

TEST_F(ShortCapture, FromRunsTheFramesBeforeAndGivesTheSameFrames) {
  ASSERT_EQ(result.status, 0) << result.output;
  // --from 1 --to 2 makes ten files numbered from 0; each must equal frame 10 + n of the full
  // capture, so the frames before the start still have to be run.
  const Outcome later = capture(data, "--fps 10 --from 1 --to 2 --png '" + folder->file("later") + "'");
  ASSERT_EQ(later.status, 0) << later.output;
  ASSERT_EQ(filesIn(folder->file("later")).size(), 10u);
  for (int n = 0; n < 10; ++n) {
    // The scratch names "a" and "b" are reused for every frame.
    const auto fromLater = decodePng(folder->file("later/" + pngName(n)), folder->file("a"));
    const auto fromWhole = decodePng(folder->file("frames/" + pngName(10 + n)), folder->file("b"));
    ASSERT_FALSE(fromLater.empty());
    EXPECT_EQ(fromLater, fromWhole) << "frame " << 10 + n;
  }
}

// The small data set's music is silent for one second, then a tone.
TEST(CaptureMusic, StartsAtTheDemoTimeOfTheFirstFrame) {
  SmallDataSet small;
  ASSERT_TRUE(small.musicMade());
  testing_support::TempDir out;
  // 0.5 seconds at 10 fps is 5 frames, which is checked below along with the audio length.
  const Outcome opening = capture(small.path(), "--fps 10 --to 0.5 --out '" + out.file("opening.mp4") + "'");
  ASSERT_EQ(opening.status, 0) << opening.output;
  const Outcome later = capture(small.path(), "--fps 10 --from 1.5 --to 2 --out '" + out.file("later.mp4") + "'");
  ASSERT_EQ(later.status, 0) << later.output;

  // The opening lies in the silent first second, so it stays under -50 dB; the later capture
  // starts at 1.5 seconds, inside the tone, so it must reach above -20 dB. That only holds if the
  // sound starts at the first frame's demo time, not at zero.
  EXPECT_LT(maxVolume(out.file("opening.mp4"), 0.4), -50.0);
  EXPECT_GT(maxVolume(out.file("later.mp4"), 0.4), -20.0);
  for (const char* name : {"opening.mp4", "later.mp4"}) {
    const Probe p = probe(out.file(name));
    const Fields* audio = streamOf(p, "audio");
    ASSERT_NE(audio, nullptr) << p.output;
    // Each file's audio must last as long as its 5 frames, 0.5 seconds.
    EXPECT_NEAR(number(*audio, "duration"), 0.5, 0.05) << name;
    EXPECT_EQ(number(*streamOf(p, "video"), "nb_read_frames"), 5) << name;
  }
}

TEST(CaptureSize, LargerSizeRendersIntoALargerFramebuffer) {
  testing_support::TempDir out;
  const std::string data = showDataFolder();
  // --to 0.3 gives frames 0 to 2, so pngName(2) is the last one.
  const Outcome big = capture(data, "--fps 10 --to 0.3 --size 960x720 --png '" + out.file("big") + "' --out '" +
                                        out.file("big.mp4") + "'");
  ASSERT_EQ(big.status, 0) << big.output;
  const auto frame = decodePng(out.file("big/" + pngName(2)), out.file("big2"));
  EXPECT_EQ(frame.size(), 960u * 720u * 3u);
  EXPECT_GT(colourCount(frame), 16u);
  const Probe p = probe(out.file("big.mp4"));
  const Fields* video = streamOf(p, "video");
  ASSERT_NE(video, nullptr) << p.output;
  EXPECT_EQ(number(*video, "width"), 960);
  EXPECT_EQ(number(*video, "height"), 720);
  EXPECT_EQ(number(*video, "nb_read_frames"), 3);
}

struct LetterboxCase {
  int width;
  int height;
  int pictureWidth; // the largest 4:3 picture that fits
  int pictureHeight;
};

// A size that is not 4:3 gets the 4:3 picture drawn as at its own size (the
// same pixels as a capture at that size) in the middle, black bars around it.
TEST(CaptureSize, OtherShapesGetTheLargestFourThreePictureAndBlackBars) {
  // 1920x1080 is limited by its height, so the picture is 1440x1080 with 240-pixel bars left and
  // right; 1280x1024 is limited by its width, so the picture is 1280x960 with 32-pixel bars above
  // and below.
  const LetterboxCase cases[] = {{1920, 1080, 1440, 1080}, {1280, 1024, 1280, 960}};
  const std::string data = showDataFolder();
  for (const LetterboxCase& c : cases) {
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    const std::string pictureSize = std::to_string(c.pictureWidth) + "x" + std::to_string(c.pictureHeight);
    SCOPED_TRACE(size);
    testing_support::TempDir out;
    const std::string frames = "--fps 10 --from 1 --to 1.3 ";
    const Outcome wide = capture(data, frames + "--size " + size + " --png '" + out.file("wide") + "' --out '" +
                                           out.file("wide.mp4") + "'");
    ASSERT_EQ(wide.status, 0) << wide.output;
    // The start-up line must report the picture drawn at twice its size and averaged down, for
    // example 2880x2160 for 1440x1080.
    const std::string drawn = std::to_string(2 * c.pictureWidth) + "x" + std::to_string(2 * c.pictureHeight);
    EXPECT_NE(wide.output.find(size + " (enhanced picture " + pictureSize + ", drawn at " + drawn +
                               " and averaged, black bars)"),
              std::string::npos)
        << wide.output;
    // A capture made at exactly the picture size gives the reference pixels for the middle of the
    // wide frame.
    const Outcome plain = capture(data, frames + "--size " + pictureSize + " --png '" + out.file("plain") + "'");
    ASSERT_EQ(plain.status, 0) << plain.output;

    const Probe p = probe(out.file("wide.mp4"));
    const Fields* video = streamOf(p, "video");
    ASSERT_NE(video, nullptr) << p.output;
    EXPECT_EQ(number(*video, "width"), c.width);
    EXPECT_EQ(number(*video, "height"), c.height);

    // For example, (1920 - 1440) / 2 = 240 and (1024 - 960) / 2 = 32.
    const int left = (c.width - c.pictureWidth) / 2;
    const int top = (c.height - c.pictureHeight) / 2;
    for (int n = 0; n < 3; ++n) {
      const auto frame = decodePng(out.file("wide/" + pngName(n)), out.file("wide_raw"));
      const auto picture = decodePng(out.file("plain/" + pngName(n)), out.file("plain_raw"));
      ASSERT_EQ(frame.size(), static_cast<size_t>(c.width) * c.height * 3) << "frame " << n;
      ASSERT_EQ(picture.size(), static_cast<size_t>(c.pictureWidth) * c.pictureHeight * 3) << "frame " << n;
      EXPECT_GT(colourCount(picture), 16u) << "frame " << n;
      long barPixels = 0;
      long pictureDifferences = 0;
      long pictureEdgeBlack = 0; // the opening's dark blue reaches every edge of the picture
      for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
          const std::uint8_t* px = &frame[(static_cast<size_t>(y) * c.width + x) * 3];
          const int px0 = x - left;
          const int py0 = y - top;
          // Every pixel outside the picture is bar and must be pure black.
          if (px0 < 0 || py0 < 0 || px0 >= c.pictureWidth || py0 >= c.pictureHeight) {
            if (px[0] | px[1] | px[2]) ++barPixels;
            continue;
          }
          const std::uint8_t* want = &picture[(static_cast<size_t>(py0) * c.pictureWidth + px0) * 3];
          if (px[0] != want[0] || px[1] != want[1] || px[2] != want[2]) ++pictureDifferences;
          // The opening's colour reaches every edge of the picture, so a black pixel on the
          // picture's outer row or column shows a picture shifted or shrunk by even one pixel.
          const bool edge = px0 == 0 || py0 == 0 || px0 == c.pictureWidth - 1 || py0 == c.pictureHeight - 1;
          if (edge && !(px[0] | px[1] | px[2])) ++pictureEdgeBlack;
        }
      }
      EXPECT_EQ(barPixels, 0) << "frame " << n;
      // The wide frame's middle must match the plain capture exactly, not just nearly.
      EXPECT_EQ(pictureDifferences, 0) << "frame " << n;
      EXPECT_EQ(pictureEdgeBlack, 0) << "frame " << n;
    }
  }
}

} // namespace
