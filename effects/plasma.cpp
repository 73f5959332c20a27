#include "effects/plasma.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "assets/picture.h"
#include "effects/rotate.h"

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
// steps of 128, and nothing for a negative sum. For a sum of 0 or more,
// (sum / 3) >> 7 is sum / 384; a sum from -2 to -1 has a third of 0 and gives
// 0 as well. Unsigned division by a constant becomes a multiplication the
// compiler can do for several pixels at once.
inline std::uint32_t channel(std::int32_t sum) {
  return (static_cast<std::uint32_t>(sum < 0 ? 0 : sum) / 384u) & 0xFFu;
}

// The red, green and blue bytes of a pixel, alpha 0, as one 32-bit word laid
// out in memory in the byte order red, green, blue, alpha.
inline std::uint32_t packPixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return red << 24 | green << 16 | blue << 8;
#else
  return red | green << 8 | blue << 16;
#endif
}

// One row of words, built on the stack (where nothing else can point) and
// copied into the buffer in one go.
using PixelRow = std::array<std::uint32_t, plasmaSize>;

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

  PixelRow row;
  for (int i = 0; i < rows; ++i) {
    const std::int32_t redRowSum = sineTable[redGreenRow] + cosineTable[redDrift];
    const std::int32_t greenRowSum = cosineTable[greenDrift] + sineTable[redGreenRow];
    const std::int32_t blueRowSum = cosineTable[blueRow] + sineTable[blueDrift];
    const std::int32_t* redColumns = sineTwice.data() + redGreenColumn;
    const std::int32_t* greenColumns = cosineTwice.data() + redGreenColumn;
    const std::int32_t* blueColumns = sineTwice.data() + blueColumn;
    for (int j = 0; j < columns; ++j) {
      row[j] = packPixel(channel(redRowSum + redColumns[j]), channel(greenRowSum + greenColumns[j]),
                         channel(blueColumns[j] + blueRowSum));
    }
    std::memcpy(pixels + static_cast<std::size_t>(i) * plasmaSize * 4, row.data(),
                static_cast<std::size_t>(columns) * 4);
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
  // The bound texture is whatever picture the slot holds: one smaller than
  // the plasma (or missing) keeps showing, as the GL would refuse the update;
  // it is left alone rather than sent an update that raises a GL error.
  if (!boundTextureHolds(plasmaSize, plasmaSize)) return;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, plasmaSize, plasmaSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}
