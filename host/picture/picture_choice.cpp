/*
 * Maps indexes and words of the '|'-separated pictureWords to choices, and falls back to the first
 * choice for any unknown word.
 */
#include "host/picture/picture_choice.h"

std::string_view pictureWord(std::size_t index) {
  std::string_view words = pictureWords;
  for (; index > 0 && words.find('|') != std::string_view::npos; --index) words.remove_prefix(words.find('|') + 1);
  return words.substr(0, words.find('|'));
}

PictureChoice pictureChoiceFor(std::string_view word) {
  for (std::size_t index = 0; index < std::size(pictureChoices); ++index)
    if (pictureWord(index) == word) return pictureChoices[index];
  return pictureChoices[0];
}
