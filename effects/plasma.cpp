#include "effects/plasma.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

float degreeToRadian = 0.017453292f;
std::array<std::int32_t, 360> sineTable;
std::array<std::int32_t, 360> cosineTable;

namespace {

constexpr int plasmaSize = 256; // the buffer's width, height and row stride
constexpr int degrees = 360;

// Each table twice in a row: a row's starting index is below 360 and a
// column adds at most 255, so the inner loop never has to wrap.
std::array<std::int32_t, 2 * degrees> sineTwice;
std::array<std::int32_t, 2 * degrees> cosineTwice;

// k * phase + offset, reduced to a whole degree 0 to 359 without overflow
// for any phase.
int phaseDegree(int k, int phase, int offset) {
  int p = phase % degrees;
  if (p < 0) p += degrees;
  return (k * p + offset) % degrees;
}

// A sum of three table entries as one colour channel: a third of it, in
// steps of 128, and nothing for a negative sum.
inline std::uint8_t channel(std::int32_t sum) {
  const std::int32_t v = sum / 3;
  return v < 0 ? 0 : static_cast<std::uint8_t>(v >> 7);
}

} // namespace

void buildSineTables() {
  // The factor is a little below pi / 180, so sine 90 stays at 32767 and no
  // channel can overflow a byte.
  for (int i = 0; i < degrees; ++i) {
    const double a = static_cast<double>(i) * static_cast<double>(degreeToRadian);
    sineTable[i] = static_cast<std::int32_t>(std::sin(a) * 32768.0);
    cosineTable[i] = static_cast<std::int32_t>(std::cos(a) * 32768.0);
  }
}

void computePlasma(int columns, int rows, int phaseA, int phaseB, std::uint8_t* pixels) {
  if (pixels == nullptr) return;
  columns = std::clamp(columns, 0, plasmaSize);
  rows = std::clamp(rows, 0, plasmaSize);

  // Copied on every call so that the picture always follows the tables.
  std::copy(sineTable.begin(), sineTable.end(), sineTwice.begin());
  std::copy(sineTable.begin(), sineTable.end(), sineTwice.begin() + degrees);
  std::copy(cosineTable.begin(), cosineTable.end(), cosineTwice.begin());
  std::copy(cosineTable.begin(), cosineTable.end(), cosineTwice.begin() + degrees);

  // Each index is a start that depends on the phases plus the row (and the
  // column); the starts are reduced once here, the row steps wrap by hand.
  int redGreenRow = phaseDegree(3, phaseA, 1);   // sine for red and green
  int redDrift = phaseDegree(11, phaseB, 1);     // cosine
  int greenDrift = phaseDegree(12, phaseB, 1);   // cosine
  int blueRow = phaseDegree(16, phaseA, 1);      // cosine
  int blueDrift = phaseDegree(4, phaseB, 1);     // sine
  int redGreenColumn = phaseDegree(3, phaseA, 2); // sine for red, cosine for green
  int blueColumn = phaseDegree(16, phaseA, 2);   // sine

  for (int i = 0; i < rows; ++i) {
    const std::int32_t redRowSum = sineTable[redGreenRow] + cosineTable[redDrift];
    const std::int32_t greenRowSum = cosineTable[greenDrift] + sineTable[redGreenRow];
    const std::int32_t blueRowSum = cosineTable[blueRow] + sineTable[blueDrift];
    const std::int32_t* redColumns = sineTwice.data() + redGreenColumn;
    const std::int32_t* greenColumns = cosineTwice.data() + redGreenColumn;
    const std::int32_t* blueColumns = sineTwice.data() + blueColumn;
    std::uint8_t* out = pixels + static_cast<std::size_t>(i) * plasmaSize * 4;
    for (int j = 0; j < columns; ++j) {
      out[j * 4 + 0] = channel(redRowSum + redColumns[j]);
      out[j * 4 + 1] = channel(greenRowSum + greenColumns[j]);
      out[j * 4 + 2] = channel(blueColumns[j] + blueRowSum);
      out[j * 4 + 3] = 0;
    }
    for (int* index : {&redGreenRow, &redDrift, &greenDrift, &blueRow, &blueDrift, &redGreenColumn,
                       &blueColumn}) {
      if (++*index == degrees) *index = 0;
    }
  }
}

void renderPlasma(int columns, int rows, int phaseA, int phaseB, std::uint8_t* pixels) {
  if (pixels == nullptr) return;
  computePlasma(columns, rows, phaseA, phaseB, pixels);
  // Always the whole 256 x 256 picture, however much of it was recomputed.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, plasmaSize, plasmaSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}
