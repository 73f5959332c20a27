// The command-line table every program reads its options by: what it
// accepts, what it refuses and with which words, the usage it builds; and the
// rounding of a time given on a command line to the frame it starts at.
#include "host/shared/options.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "host/shared/fixed_rate.h"
#include "support/support.h"

namespace {

// The record the sample table fills, with defaults set away from every range's ends, so that a row
// writing the wrong field or value shows up in the comparison.
struct Sample {
  int count = 5;
  // Set by the parser through the count row's last pointer: it becomes true in every good case
  // that gives --count, and stays false otherwise.
  bool countGiven = false;
  double at = 1.5;
  int width = 640;
  int height = 480;
  int screenWidth = 800;
  int screenHeight = 600;
  std::string name = "x";
  std::string mode = "slow";
  bool quick = false;
  bool inner = false;
};

// Ties every member by reference, so one EXPECT_EQ compares whole records; a member added to
// Sample but not listed here goes unchecked.
auto fields(const Sample& s) {
  return std::tie(s.count, s.countGiven, s.at, s.width, s.height, s.screenWidth, s.screenHeight, s.name, s.mode,
                  s.quick, s.inner);
}

// One row of each kind. The {default}, {low} and {high} marks are filled in by optionUsage, and
// the --inner row, which has no help text, is still parsed but left out of the usage.
constexpr Option<Sample> sampleOptions[] = {
    wholeOption("--count", &Sample::count, 1, 100, "N", "how many (default {default}, {low} to {high})",
                &Sample::countGiven),
    secondsOption("--at", &Sample::at, 0.0, 202.0, "S", "when (default {default})"),
    sizeOption("--size", &Sample::width, &Sample::height, {16, 16}, {4096, 4096}, "WxH",
               "the frame, {low} to {high} each (default {default});\nand a second line"),
    sizeOption("--screen", &Sample::screenWidth, &Sample::screenHeight, {640, 480}, {4096, 4096}, "WxH",
               "a display, {low} to {high}"),
    textOption("--name", &Sample::name, "TEXT", "a name"),
    choiceOption("--mode", &Sample::mode, "fast|slow|exact", "how (default {default})"),
    flagOption("--quick", &Sample::quick, "hurry"),
    flagOption("--inner", &Sample::inner, nullptr),
};

struct ReadCase {
  const char* name;
  std::vector<const char*> arguments; // after the program's name
  // Applied to a default Sample to build the expected record, so each case names only what it
  // changes.
  void (*expect)(Sample&);            // the defaults changed as the arguments ask
  OptionsAsked asked;
};

struct Read {
  bool ok;
  Sample record;
  OptionsAsked asked;
  std::string message;
};

// Puts a program name first, as a real argv has one, so an empty case still hands the parser a
// count of 1. The literals are passed as char** because parseOptions takes argv the way main
// receives it.
Read readSample(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "prog");
  // The empty braces give a Sample with its member defaults, which is what the bad cases compare
  // against after a refusal.
  Read read{false, {}, {}, ""};
  read.ok = parseOptions(static_cast<int>(arguments.size()), const_cast<char**>(arguments.data()), sampleOptions,
                         read.record, read.asked, read.message);
  return read;
}

class GoodOptions : public ::testing::TestWithParam<ReadCase> {};

// A good read must leave the message empty and set the help and version answers exactly as the
// case expects, besides filling the record.
TEST_P(GoodOptions, FillTheRecordAndNothingElse) {
  const ReadCase& c = GetParam();
  const Read read = readSample(c.arguments);
  ASSERT_TRUE(read.ok) << read.message;
  EXPECT_EQ(read.message, "");
  Sample expected;
  c.expect(expected);
  EXPECT_EQ(fields(read.record), fields(expected));
  EXPECT_EQ(read.asked.help, c.asked.help);
  EXPECT_EQ(read.asked.version, c.asked.version);
}

// Later arguments override earlier ones ("laterWins"). A value is split off at the first '=' only
// ("--name=a=b"), and a following argument is taken as the value even when it starts with dashes.
// Help does not stop parsing: in "helpAmongOptions" the --quick after it is still applied.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodOptions,
    ::testing::Values(
        ReadCase{"none", {}, [](Sample&) {}, {}},
        ReadCase{"whole", {"--count", "7"}, [](Sample& s) { s.count = 7; s.countGiven = true; }, {}},
        ReadCase{"wholeWithEquals", {"--count=7"}, [](Sample& s) { s.count = 7; s.countGiven = true; }, {}},
        ReadCase{"wholeLowest", {"--count", "1"}, [](Sample& s) { s.count = 1; s.countGiven = true; }, {}},
        ReadCase{"wholeHighest", {"--count=100"}, [](Sample& s) { s.count = 100; s.countGiven = true; }, {}},
        ReadCase{"laterWins", {"--count", "3", "--count", "4"}, [](Sample& s) { s.count = 4; s.countGiven = true; },
                 {}},
        ReadCase{"seconds", {"--at", "1.7"}, [](Sample& s) { s.at = 1.7; }, {}},
        ReadCase{"secondsAtTheEnds", {"--at=0", "--at", "202"}, [](Sample& s) { s.at = 202.0; }, {}},
        ReadCase{"size", {"--size", "800x600"}, [](Sample& s) { s.width = 800; s.height = 600; }, {}},
        ReadCase{"sizeSmallest", {"--size=16x16"}, [](Sample& s) { s.width = 16; s.height = 16; }, {}},
        ReadCase{"sizeOfTwoRanges", {"--screen", "640x480"},
                 [](Sample& s) { s.screenWidth = 640; s.screenHeight = 480; }, {}},
        ReadCase{"text", {"--name", "two words"}, [](Sample& s) { s.name = "two words"; }, {}},
        ReadCase{"textWithEqualsInside", {"--name=a=b"}, [](Sample& s) { s.name = "a=b"; }, {}},
        ReadCase{"valueThatLooksLikeAnOption", {"--name", "--quick"}, [](Sample& s) { s.name = "--quick"; }, {}},
        ReadCase{"choice", {"--mode", "exact"}, [](Sample& s) { s.mode = "exact"; }, {}},
        ReadCase{"flag", {"--quick"}, [](Sample& s) { s.quick = true; }, {}},
        ReadCase{"unlistedRow", {"--inner"}, [](Sample& s) { s.inner = true; }, {}},
        ReadCase{"help", {"--help"}, [](Sample&) {}, {true, false}},
        ReadCase{"shortHelp", {"-h"}, [](Sample&) {}, {true, false}},
        ReadCase{"version", {"--version"}, [](Sample&) {}, {false, true}},
        ReadCase{"helpAmongOptions", {"--count", "9", "--help", "--quick"},
                 [](Sample& s) { s.count = 9; s.countGiven = true; s.quick = true; }, {true, false}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

struct BadCase {
  std::vector<const char*> arguments;
  // Compared in full, so any change to the wording of a refusal must be made here too.
  const char* message; // the whole of it
};

class BadOptions : public ::testing::TestWithParam<BadCase> {};

// The trace quotes each argument, so an empty one shows up as ''. After any refusal the record
// must still equal a default Sample.
TEST_P(BadOptions, AreRefusedWithTheirReasonAndLeaveTheRecord) {
  std::string given;
  for (const char* argument : GetParam().arguments) given += std::string(" '") + argument + "'";
  SCOPED_TRACE("arguments:" + given);
  const Read read = readSample(GetParam().arguments);
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.message, GetParam().message);
  EXPECT_EQ(fields(read.record), fields(Sample{}));
}

// The messages show the rules. An unknown name is reported without its value, and a bare word or a
// single-dash name counts as unknown. Over-long digits, nan and inf are refused with the range
// message. A size whose low ends match reads "each from 16 to 4096", while --screen, whose low
// ends differ, reads "from 640x480 to 4096x4096". A flag, --help or --version given a value is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Table, BadOptions,
    ::testing::Values(
        BadCase{{"--bogus"}, "unknown option '--bogus'"}, BadCase{{"--bogus=1"}, "unknown option '--bogus'"},
        BadCase{{"extra"}, "unknown option 'extra'"}, BadCase{{"-count", "3"}, "unknown option '-count'"},
        BadCase{{"--count"}, "--count needs a value"}, BadCase{{"--size"}, "--size needs a value"},
        BadCase{{"--name="}, "--name needs a non-empty value"},
        BadCase{{"--name", ""}, "--name needs a non-empty value"},
        BadCase{{"--count", "0"}, "--count wants a whole number from 1 to 100, not '0'"},
        BadCase{{"--count=101"}, "--count wants a whole number from 1 to 100, not '101'"},
        BadCase{{"--count", "7x"}, "--count wants a whole number from 1 to 100, not '7x'"},
        BadCase{{"--count", "2.5"}, "--count wants a whole number from 1 to 100, not '2.5'"},
        BadCase{{"--count", ""}, "--count wants a whole number from 1 to 100, not ''"},
        BadCase{{"--count", "99999999999999999999"},
                "--count wants a whole number from 1 to 100, not '99999999999999999999'"},
        BadCase{{"--at", "abc"}, "--at wants seconds from 0 to 202, not 'abc'"},
        BadCase{{"--at", "nan"}, "--at wants seconds from 0 to 202, not 'nan'"},
        BadCase{{"--at", "inf"}, "--at wants seconds from 0 to 202, not 'inf'"},
        BadCase{{"--at", "-0.5"}, "--at wants seconds from 0 to 202, not '-0.5'"},
        BadCase{{"--at=202.01"}, "--at wants seconds from 0 to 202, not '202.01'"},
        BadCase{{"--size", "640"}, "--size wants WIDTHxHEIGHT, each from 16 to 4096, not '640'"},
        BadCase{{"--size", "8x8"}, "--size wants WIDTHxHEIGHT, each from 16 to 4096, not '8x8'"},
        BadCase{{"--size", "640x-480"}, "--size wants WIDTHxHEIGHT, each from 16 to 4096, not '640x-480'"},
        BadCase{{"--size", "640x480x2"}, "--size wants WIDTHxHEIGHT, each from 16 to 4096, not '640x480x2'"},
        BadCase{{"--size", "x480"}, "--size wants WIDTHxHEIGHT, each from 16 to 4096, not 'x480'"},
        BadCase{{"--size", "4097x480"}, "--size wants WIDTHxHEIGHT, each from 16 to 4096, not '4097x480'"},
        BadCase{{"--screen", "640x479"}, "--screen wants WIDTHxHEIGHT from 640x480 to 4096x4096, not '640x479'"},
        BadCase{{"--mode", "fas"}, "--mode wants fast, slow or exact, not 'fas'"},
        BadCase{{"--mode", "fast|slow"}, "--mode wants fast, slow or exact, not 'fast|slow'"},
        BadCase{{"--mode="}, "--mode wants fast, slow or exact, not ''"},
        BadCase{{"--quick=1"}, "--quick takes no value"}, BadCase{{"--help=yes"}, "--help takes no value"},
        BadCase{{"--version=1"}, "--version takes no value"}));

// Rows come in table order, then --help and --version, between the prefix and suffix given
// verbatim. The help column starts after the widest entry plus two spaces: "  --mode
// fast|slow|exact" takes 24 characters, so the text starts at column 26, and a help text's second
// line is indented to that column.
TEST(OptionUsage, ListsTheRowsWithTheirDefaultsAndRangesThenHelpAndVersion) {
  const std::string usage = optionUsage("usage: prog [options]\n\n", sampleOptions, "\nThe end.\n");
  EXPECT_EQ(usage,
            "usage: prog [options]\n"
            "\n"
            "  --count N               how many (default 5, 1 to 100)\n"
            "  --at S                  when (default 1.5)\n"
            "  --size WxH              the frame, 16 to 4096 each (default 640x480);\n"
            "                          and a second line\n"
            "  --screen WxH            a display, 640x480 to 4096x4096\n"
            "  --name TEXT             a name\n"
            "  --mode fast|slow|exact  how (default slow)\n"
            "  --quick                 hurry\n"
            "  --help                  this text\n"
            "  --version               the version of vorex\n"
            "\n"
            "The end.\n");
}

// A one-row table, to see the column with short names only.
struct NarrowRecord {
  int fps = 60;
};

// Here the widest entry, "--version", would put the text at column 13, yet it starts at column 17,
// so the column never shrinks below that.
TEST(OptionUsage, KeepsItsNarrowestColumnForShortNames) {
  constexpr Option<NarrowRecord> narrow[] = {wholeOption("--fps", &NarrowRecord::fps, 1, 1000, "N", "rate")};
  EXPECT_EQ(optionUsage("", narrow, ""),
            "  --fps N        rate\n"
            "  --help         this text\n"
            "  --version      the version of vorex\n");
}

// Help prints the usage text as given, and version prints the name and version; both return status
// 0.
TEST(OptionAnswers, HelpPrintsTheUsageAndVersionTheProgramsVersion) {
  OptionsAsked help;
  help.help = true;
  OptionsAsked version;
  version.version = true;
  int status = -1;
  EXPECT_EQ(testing_support::captureStdout([&] { status = answerAsked(help, "prog", "1.2.3", "the usage\n"); }),
            "the usage\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(testing_support::captureStdout([&] { status = answerAsked(version, "prog", "1.2.3", "the usage\n"); }),
            "prog 1.2.3\n");
  EXPECT_EQ(status, 0);
}

// The refusal goes to stderr, with the program name in front and a pointer to --help after it, and
// status 2 is returned.
TEST(OptionAnswers, ARefusalSaysWhyAndWhereHelpIsWithStatusTwo) {
  testing::internal::CaptureStderr();
  const int status = refuseOptions("prog", "--count needs a value");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "prog: --count needs a value\nTry 'prog --help'.\n");
  EXPECT_EQ(status, 2);
}

// Each case gives the smallest frame n with n / fps not before the time. For example, 1.01 s at 10
// fps gives 11, 0.34 s at 3 fps gives 2 (1.02 rounds up), and 0.001 s at 60 fps gives 1, while
// 1e-12 s gives 0.
TEST(FirstFrameAt, TakesTimesGivenInDecimalAsMeant) {
  const struct {
    double seconds;
    int fps;
    int frame;
  } cases[] = {
      {0.0, 60, 0},   {1.7, 10, 17},   {0.5, 60, 30},  {1.01, 10, 11}, {0.34, 3, 2},
      {202.0, 60, 12120}, {0.1, 30, 3}, {2.3, 10, 23}, {1e-12, 60, 0}, {0.001, 60, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(firstFrameAt(c.seconds, c.fps), c.frame) << c.seconds << " s at " << c.fps << " fps";
  }
}

// The check is made in whole numbers, so no floating rounding enters it. For 0.07 s at 30 fps, 7 *
// 30 = 210: frame 3 passes since 300 >= 210 and 200 < 210.
TEST(FirstFrameAt, IsTheFirstFrameNotBeforeEveryHundredthOfASecond) {
  for (const int fps : {1, 10, 24, 25, 30, 50, 60, 1000}) {
    for (int hundredths = 0; hundredths <= 1000; ++hundredths) {
      const double seconds = hundredths / 100.0;
      const int frame = firstFrameAt(seconds, fps);
      // Frame n's time n / fps against the time meant: hundredths / 100.
      EXPECT_GE(frame * 100LL, static_cast<long long>(hundredths) * fps) << seconds << " s at " << fps;
      EXPECT_LT((frame - 1) * 100LL, static_cast<long long>(hundredths) * fps) << seconds << " s at " << fps;
    }
  }
}

} // namespace
