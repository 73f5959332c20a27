// When each scene of the show runs, written once: the timeline runs its
// scenes by these times, the benchmarks time the same stretches, and the data
// tool arranges the music's sections to them.
#pragma once

#include <array>
#include <cstddef>

#include "core/facts.h"
#include "core/word_pictures.h"

// The opening clouds are scene 1; they run while the clock reading is at
// most openingEnd.
constexpr int openingScene = 1;
constexpr double openingEnd = 13.5;

// One greeting word on screen: lower bound excluded, upper bound included,
// compared with the frame time widened to double.
struct WordWindow {
  double lo;
  double hi;
  int picture; // index into wordPictureFiles
  float x;     // lower-left corner in screen units
  float y;
};

// Timed to the music: "of" still shows while "hard" starts (30.9 to 31.0),
// and nothing shows between "tired" and "let" (36.6 to 37.4).
constexpr std::array<WordWindow, wordCount> wordWindows = {{
    {13.6, 15.4, 0, 0.0f, 0.0f},  {15.4, 16.7, 1, 0.2f, 0.0f},  {16.7, 17.2, 2, 0.0f, 0.0f},
    {17.2, 18.7, 3, 0.0f, 0.0f},  {18.7, 19.9, 4, 0.0f, 0.0f},  {19.9, 20.5, 5, 0.0f, 0.0f},
    {20.5, 22.2, 6, 0.0f, 0.0f},  {22.2, 23.4, 7, 0.0f, 0.0f},  {23.4, 24.0, 8, 0.0f, 0.0f},
    {24.0, 25.5, 9, 0.0f, 0.0f},  {25.5, 27.4, 10, 0.0f, 0.0f}, {27.4, 29.0, 11, 0.0f, 0.0f},
    {29.0, 30.5, 12, 0.0f, 0.0f}, {30.5, 31.0, 13, 0.0f, 0.0f}, {30.9, 32.4, 14, 0.0f, 0.0f},
    {32.4, 33.8, 15, 0.0f, 0.0f}, {33.8, 34.4, 16, 0.0f, 0.0f}, {34.4, 36.0, 17, 0.0f, 0.0f},
    {36.0, 36.6, 18, 0.0f, 0.0f}, {37.4, 37.6, 19, 0.0f, 0.0f}, {37.6, 39.3, 20, 0.0f, 0.0f},
    {39.3, 40.9, 21, 0.0f, 0.0f},
}};

// Scenes 2 to 15 follow one another: each runs while its start < demo time
// <= the next one's start (widened to double), the last until the show's end.
// `part` names the stretch of the show the scene begins, as the music and the
// benchmarks tell them apart; the swarm flying forward has none, it goes on
// with the swarm's.
struct TimedScene {
  double start;
  const char* part;
};

constexpr int firstTimedScene = openingScene + 1;
constexpr int timedSceneCount = 14;

constexpr std::array<TimedScene, timedSceneCount> timedScenes = {{
    {40.9, "fountain"},       // 2
    {54.7, "models"},         // 3
    {68.0, "swarm"},          // 4
    {79.0, nullptr},          // 5
    {81.5, "upside-down"},    // 6
    {94.0, "greetings"},      // 7
    {109.0, "wire+models"},   // 8
    {116.0, "plasma"},        // 9
    {126.0, "plasma+models"}, // 10
    {136.0, "wire-frames"},   // 11
    {156.0, "wire+shaded"},   // 12
    {175.0, "swarm"},         // 13
    {190.0, "fountains"},     // 14
    {199.0, "closing"},       // 15
}};

// The upper bound of timed scene i, counted from 0 for scene 2.
constexpr double timedSceneEnd(int i) {
  return i + 1 < timedSceneCount ? timedScenes[static_cast<std::size_t>(i + 1)].start : showLength;
}

// The greeting runs from its first word up to scene 2.
static_assert(timedScenes.front().part != nullptr, "scene 2 begins a part");
static_assert(wordWindows.back().hi == timedScenes.front().start, "the greeting ends where scene 2 starts");
static_assert(openingEnd < wordWindows.front().lo, "the opening is over before the first word");

// A stretch of the show as the music and the benchmarks see it: the opening,
// the greeting, then one for each named timed scene with the scenes after it
// that have no name. Start excluded, end included; the opening also holds
// the show's first frame, at 0.
struct ShowPart {
  const char* name;
  double start;
  double end;
};

constexpr int countShowParts() {
  int count = 2;
  for (const TimedScene& scene : timedScenes) count += scene.part != nullptr;
  return count;
}

constexpr int showPartCount = countShowParts();

constexpr std::array<ShowPart, showPartCount> listShowParts() {
  std::array<ShowPart, showPartCount> parts{};
  parts[0] = {"opening", 0.0, openingEnd};
  parts[1] = {"words", wordWindows.front().lo, timedScenes.front().start};
  std::size_t next = 2;
  for (int i = 0; i < timedSceneCount; ++i) {
    const TimedScene& scene = timedScenes[static_cast<std::size_t>(i)];
    if (scene.part != nullptr) parts[next++] = {scene.part, scene.start, timedSceneEnd(i)};
    else parts[next - 1].end = timedSceneEnd(i);
  }
  return parts;
}

constexpr std::array<ShowPart, showPartCount> showParts = listShowParts();
