// The viewer's choice of picture, by the words every program and the page
// take (--picture, ?picture=): the original pixels scaled evenly or in whole
// multiples, or the enhanced picture. A new choice is a word here and its
// choice beside it.
#pragma once

#include <cstddef>
#include <string_view>

#include "host/picture/screen_fit.h"

struct PictureChoice {
  ShowScaling scaling = ShowScaling::even;
  bool enhanced = false;
};

// The words, split by '|' as the option table takes a choice's words, in
// the order of pictureChoices.
constexpr const char* pictureWords = "original|whole|enhanced";
constexpr PictureChoice pictureChoices[] = {
    {ShowScaling::even, false}, {ShowScaling::wholeOnly, false}, {ShowScaling::even, true}};

constexpr std::size_t pictureWordCount() {
  std::size_t count = 1;
  for (const char* c = pictureWords; *c; ++c) count += *c == '|' ? 1 : 0;
  return count;
}
static_assert(pictureWordCount() == std::size(pictureChoices), "every picture word makes a choice");

// The word of pictureChoices[index].
std::string_view pictureWord(std::size_t index);
// The choice a word makes; the first (the original picture) for a word that
// is none of them.
PictureChoice pictureChoiceFor(std::string_view word);
