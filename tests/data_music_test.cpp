// The music that vorexdata synthesises: an MP3 the decoders take, stereo at
// 44.1 kHz, as long as the show, with sound in every section of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "data_test_helpers.h"
#include "support/support.h"

namespace {

// Shared by every test in the suite: SetUpTestSuite creates them and TearDownTestSuite deletes
// them and resets them to null.
testing_support::TempDir* folder = nullptr;
std::vector<std::int16_t>* decoded = nullptr; // mono, 44.1 kHz

// Returns everything the command writes to standard output until it ends. The exit status from
// pclose is ignored, and the result is empty if the pipe cannot be opened.
std::string commandOutput(const std::string& command) {
  std::string out;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  pclose(pipe);
  return out;
}

// Decodes the file to 16-bit mono at 44.1 kHz with ffmpeg.
std::vector<std::int16_t> decode(const std::string& path) {
  // -ac 1 mixes the stereo down to one channel, and errors are discarded. If ffmpeg fails, the
  // output is empty, and so is the sample vector.
  const std::string pcm = commandOutput("ffmpeg -v error -i '" + path + "' -f s16le -ac 1 -ar 44100 - 2>/dev/null");
  // An odd trailing byte is dropped.
  std::vector<std::int16_t> samples(pcm.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(pcm[2 * i]) | (static_cast<std::uint8_t>(pcm[2 * i + 1]) << 8));
  return samples;
}

class DataMusic : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder = new testing_support::TempDir();
    // A failed ASSERT returns from SetUpTestSuite before decoded is set. The tests that use it
    // therefore check it for null first.
    ASSERT_EQ(data_test::runTool(folder->path(), "music"), 0) << "vorexdata failed";
    decoded = new std::vector<std::int16_t>(decode(folder->file("vorexwav.mp3")));
  }
  static void TearDownTestSuite() {
    delete decoded;
    decoded = nullptr;
    delete folder;
    folder = nullptr;
  }
  static std::string path() { return folder->file("vorexwav.mp3"); }
};

} // namespace

TEST_F(DataMusic, IsAStereoMp3At44100Hz) {
  const std::vector<std::uint8_t> bytes = data_test::readFile(path());
  ASSERT_GT(bytes.size(), 1000u);
  // 0xFF followed by a byte whose top three bits are set is the MPEG frame sync; a leading ID3 tag
  // or any other header would fail these two checks.
  EXPECT_EQ(bytes[0], 0xFF); // starts with an MPEG audio frame, no tag before it
  EXPECT_EQ(bytes[1] & 0xE0, 0xE0);
  // ffprobe prints one key=value line per requested field for the first audio stream, and each
  // check looks for its line as a substring.
  const std::string info = commandOutput("ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,channels,sample_rate "
                                         "-of default=noprint_wrappers=1 '" + path() + "'");
  EXPECT_NE(info.find("codec_name=mp3"), std::string::npos) << info;
  EXPECT_NE(info.find("channels=2"), std::string::npos) << info;
  EXPECT_NE(info.find("sample_rate=44100"), std::string::npos) << info;
}

TEST_F(DataMusic, LastsTheWholeShowAndIsHeardInEverySection) {
  ASSERT_NE(decoded, nullptr);
  const std::vector<std::int16_t>& samples = *decoded;
  // The duration comes from the decoded mono sample count at 44100 per second and must fall
  // between 202 and 210 seconds.
  const double seconds = static_cast<double>(samples.size()) / 44100.0;
  EXPECT_GE(seconds, 202.0);
  EXPECT_LT(seconds, 210.0);
  // the scene boundaries of the show
  const std::vector<double> bounds = {0.0, 13.6, 40.9, 54.7, 68.0, 81.5, 94.0, 109.0,
                                      116.0, 126.0, 136.0, 156.0, 175.0, 190.0, 199.0, 202.0};
  for (size_t s = 0; s + 1 < bounds.size(); ++s) {
    // every second of the section, not just on average
    for (double t = bounds[s]; t + 0.5 <= bounds[s + 1]; t += 1.0) {
      const size_t from = static_cast<size_t>(t * 44100.0);
      // The clamp keeps short audio from being read past its end. A window with no samples left
      // gets an RMS of 0 and fails.
      const size_t to = std::min(samples.size(), static_cast<size_t>((t + 0.5) * 44100.0));
      double sum = 0.0;
      for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
      // Root mean square scaled to full scale, so 0.01 is about 40 dB below a full-scale signal.
      const double rms = to > from ? std::sqrt(sum / static_cast<double>(to - from)) / 32768.0 : 0.0;
      EXPECT_GT(rms, 0.01) << "quiet at " << t << " s";
    }
  }
}

TEST_F(DataMusic, NeverClipsHard) {
  ASSERT_NE(decoded, nullptr);
  const std::vector<std::int16_t>& samples = *decoded;
  ASSERT_FALSE(samples.empty());
  size_t atLimit = 0;
  for (std::int16_t s : samples)
    if (s == 32767 || s == -32768) ++atLimit;
  // Fewer than one in ten thousand: 202 s decodes to 8,908,200 samples, which allows at most 890.
  EXPECT_LT(atLimit, samples.size() / 10000);
}
