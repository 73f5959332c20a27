// vorexdata --timeline: the stretches of the show the music is arranged to
// and the Windows benchmark counts frames in, as the timeline's scene table
// has them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "data_test_helpers.h"
#include "timeline/scene_table.h"

namespace {

struct ListedPart {
  std::string name;
  double start = 0.0;
  double end = 0.0;
  int fields = 0;
};

std::string timelineListing(int& status) {
  const std::string command = "'" + data_test::toolPath() + "' --timeline";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return "";
  }
  std::string text;
  char buffer[512];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
  status = pclose(pipe);
  return text;
}

std::vector<ListedPart> parse(const std::string& text) {
  std::vector<ListedPart> parts;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    ListedPart part;
    std::string word;
    while (words >> word) {
      if (part.fields == 0) part.name = word;
      if (part.fields == 1) part.start = std::strtod(word.c_str(), nullptr);
      if (part.fields == 2) part.end = std::strtod(word.c_str(), nullptr);
      ++part.fields;
    }
    parts.push_back(part);
  }
  return parts;
}

// The scripts read each line as three words; the times must come back as
// the very doubles the timeline compares with.
TEST(DataTimeline, ListsEveryPartOfTheSceneTableExactly) {
  int status = 0;
  const std::vector<ListedPart> listed = parse(timelineListing(status));
  ASSERT_EQ(status, 0);
  ASSERT_EQ(listed.size(), showParts.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(listed[i].fields, 3);
    EXPECT_EQ(listed[i].name, showParts[i].name);
    EXPECT_EQ(listed[i].start, showParts[i].start);
    EXPECT_EQ(listed[i].end, showParts[i].end);
  }
}

// The parts follow the timeline: the opening from 0 to its end, the greeting
// from its first word, then every timed scene in the part it names or, with
// no name, in the part of the scene before it; the last part ends the show.
TEST(DataTimeline, PartsFollowTheScenesInOrder) {
  ASSERT_GE(showParts.size(), 3u);
  EXPECT_STREQ(showParts[0].name, "opening");
  EXPECT_EQ(showParts[0].start, 0.0);
  EXPECT_EQ(showParts[0].end, openingEnd);
  EXPECT_STREQ(showParts[1].name, "words");
  EXPECT_EQ(showParts[1].start, wordWindows.front().lo);
  EXPECT_EQ(showParts[1].end, timedScenes.front().start);
  for (std::size_t p = 1; p + 1 < showParts.size(); ++p) EXPECT_EQ(showParts[p].end, showParts[p + 1].start) << p;
  EXPECT_EQ(showParts.back().end, static_cast<double>(showLength));

  std::size_t part = 1;
  for (int i = 0; i < timedSceneCount; ++i) {
    const TimedScene& scene = timedScenes[static_cast<std::size_t>(i)];
    SCOPED_TRACE(firstTimedScene + i);
    if (scene.part != nullptr) {
      ++part;
      ASSERT_LT(part, showParts.size());
      EXPECT_STREQ(showParts[part].name, scene.part);
      EXPECT_EQ(showParts[part].start, scene.start);
    }
    EXPECT_LE(showParts[part].start, scene.start);
    EXPECT_GE(showParts[part].end, timedSceneEnd(i));
    EXPECT_LT(scene.start, timedSceneEnd(i));
  }
  EXPECT_EQ(part + 1, showParts.size());
}

} // namespace
