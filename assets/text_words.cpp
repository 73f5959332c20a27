/*
 * Splits text into blank-separated words and reads decimal numbers, checking that they are finite
 * and fit a float; no state is kept between calls.
 */
#include "assets/text_words.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
} // namespace

int takeWord(const char*& text, char* word, int capacity) {
  while (*text != '\0' && isBlank(*text)) ++text;
  int length = 0;
  while (*text != '\0' && !isBlank(*text)) {
    // The length keeps counting past the capacity so the caller can see the word was cut. With
    // "abcdef" and capacity 4, word holds "abc" and the result is 6.
    if (length < capacity - 1) word[length] = *text;
    ++length;
    ++text;
  }
  // With a capacity of 0 nothing is written, not even the terminator.
  if (capacity > 0) word[length < capacity - 1 ? length : capacity - 1] = '\0';
  return length;
}

bool readDecimal(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  // strtod accepts texts such as "inf" and "nan"; these are turned away here like a missing
  // number.
  if (end == text || !std::isfinite(value)) {
    value = 0.0;
    return false;
  }
  return true;
}

bool fitsFloat(double value, float& result) {
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) {
    result = 0.0f;
    return false;
  }
  result = static_cast<float>(value);
  return true;
}
