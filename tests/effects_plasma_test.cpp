// The plasma's integer tables and pixels, without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "effects/plasma.h"
#include "effects/rotate.h"

namespace {

// A 256 x 256 RGBA buffer. Rows are always 256 pixels apart, whatever the column count.
constexpr int bufferBytes = 256 * 256 * 4;

// The picture as the formula reads, with every index reduced on the spot.
void literalPlasma(int columns, int rows, int phaseA, int phaseB, std::uint8_t* pixels) {
  // The reference reduces each index modulo 360 at the moment of lookup. computePlasma must match
  // it byte for byte.
  auto s = [](int index) { return sineTable[index % 360]; };
  auto c = [](int index) { return cosineTable[index % 360]; };
  // The sum is divided by 3, truncating, then negative results become 0, then the result is
  // divided by 128. Example: 34477 gives 11492, then 89. The largest sum, 98303, gives 32767, then
  // 255, so a channel always fits a byte.
  auto channel = [](int sum) {
    const int v = sum / 3;
    return v < 0 ? 0 : v / 128;
  };
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      const int red = s(3 * phaseA + i + 1) + s(3 * phaseA + i + j + 2) + c(11 * phaseB + i + 1);
      const int green = c(12 * phaseB + i + 1) + s(3 * phaseA + i + 1) + c(3 * phaseA + i + j + 2);
      const int blue = s(16 * phaseA + i + j + 2) + c(16 * phaseA + i + 1) + s(4 * phaseB + i + 1);
      // Pixel (i, j) sits at (i * 256 + j) * 4, and alpha is always written as 0.
      std::uint8_t* p = pixels + (i * 256 + j) * 4;
      p[0] = static_cast<std::uint8_t>(channel(red));
      p[1] = static_cast<std::uint8_t>(channel(green));
      p[2] = static_cast<std::uint8_t>(channel(blue));
      p[3] = 0;
    }
  }
}

std::vector<std::uint8_t> pixelAt(const std::vector<std::uint8_t>& buffer, int row, int column) {
  const auto* p = buffer.data() + (row * 256 + column) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Some tests overwrite the shared global tables, so they are rebuilt before and after each test to
// keep later tests unaffected.
class EffectsPlasma : public ::testing::Test {
protected:
  void SetUp() override { buildSineTables(); }
  void TearDown() override { buildSineTables(); }
};

// The expected entries peak at ±32767. cosineTable[0] is the only entry holding 32768, and the
// sine of 30 is 16383.
TEST_F(EffectsPlasma, TablesFollowTheSlightlySmallDegreeFactor) {
  EXPECT_EQ(degreeToRadian, 0.017453292f);
  struct Entry {
    int index, sine, cosine;
  };
  const Entry entries[] = {{0, 0, 32768},      {1, 571, 32763},      {2, 1143, 32748},
                           {30, 16383, 28377}, {60, 28377, 16384},   {90, 32767, 0},
                           {180, 0, -32767},   {270, -32767, 0}};
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(sineTable[e.index], e.sine);
    EXPECT_EQ(cosineTable[e.index], e.cosine);
  }
  EXPECT_EQ(*std::max_element(sineTable.begin(), sineTable.end()), 32767);
  EXPECT_EQ(*std::min_element(sineTable.begin(), sineTable.end()), -32767);
  EXPECT_EQ(*std::min_element(cosineTable.begin(), cosineTable.end()), -32767);
  EXPECT_EQ(std::count(cosineTable.begin(), cosineTable.end(), 32768), 1);
  EXPECT_LE(*std::max_element(cosineTable.begin() + 1, cosineTable.end()), 32767);
}

// 0xEE marks bytes that were never written. At phase 0, pixel (0, 0) comes from sums 34477, 66082
// and 34477, giving 89, 172 and 89.
TEST_F(EffectsPlasma, WorkedPixels) {
  std::vector<std::uint8_t> buffer(bufferBytes, 0xEE);
  computePlasma(256, 256, 0, 0, buffer.data());
  EXPECT_EQ(pixelAt(buffer, 0, 0), (std::vector<std::uint8_t>{89, 172, 89, 0}));
  computePlasma(256, 256, 1000, 1000, buffer.data());
  // Negative red and green sums give nothing.
  EXPECT_EQ(pixelAt(buffer, 128, 64), (std::vector<std::uint8_t>{0, 0, 35, 0}));
}

TEST_F(EffectsPlasma, WorkedSums) {
  // The sums behind the worked pixels, from the tables themselves.
  EXPECT_EQ(sineTable[1] + sineTable[2] + cosineTable[1], 34477);
  EXPECT_EQ(cosineTable[1] + sineTable[1] + cosineTable[2], 66082);
  const int a = 1000, b = 1000, i = 128, j = 64;
  EXPECT_EQ(sineTable[(3 * a + i + 1) % 360] + sineTable[(3 * a + i + j + 2) % 360] +
                cosineTable[(11 * b + i + 1) % 360],
            -26075);
  EXPECT_EQ(cosineTable[(12 * b + i + 1) % 360] + sineTable[(3 * a + i + 1) % 360] +
                cosineTable[(3 * a + i + j + 2) % 360],
            -19572);
  EXPECT_EQ(sineTable[(16 * a + i + j + 2) % 360] + cosineTable[(16 * a + i + 1) % 360] +
                sineTable[(4 * b + i + 1) % 360],
            13495);
}

// Flat tables make every sum of a channel the same known number, which
// shows the channel rule at its edges.
TEST_F(EffectsPlasma, ChannelRuleAtItsEdges) {
  struct Case {
    int sine, cosine;
    std::uint8_t red, green, blue;
  };
  // With flat tables, red and blue sum to 2 * sine + cosine, and green to 2 * cosine + sine.
  // Example: the last case gives 2000, then 666, then 5, and 1000, then 333, then 2.
  const Case cases[] = {
      {32767, 32768, 255, 255, 255}, // largest sums 98302, 98303, 98302
      {0, -1, 0, 0, 0},              // sums -1 and -2 truncate to 0
      {0, 383, 0, 1, 0},             // 383 -> 127 -> 0; 766 -> 255 -> 1
      {0, 384, 1, 2, 1},             // 384 -> 128 -> 1; 768 -> 2
      {-32767, -32767, 0, 0, 0},     // the most negative sums
      {1000, 0, 5, 2, 5},            // 2000 -> 666 -> 5; 1000 -> 333 -> 2
  };
  std::vector<std::uint8_t> buffer(bufferBytes);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sine) + " " + std::to_string(c.cosine));
    sineTable.fill(c.sine);
    cosineTable.fill(c.cosine);
    std::fill(buffer.begin(), buffer.end(), 0xEE);
    // The phases do not matter here, because flat tables give the same value at every index.
    computePlasma(256, 256, 7, 3, buffer.data());
    for (int row : {0, 100, 255}) {
      for (int column : {0, 200, 255}) {
        EXPECT_EQ(pixelAt(buffer, row, column), (std::vector<std::uint8_t>{c.red, c.green, c.blue, 0}));
      }
    }
  }
}

// The a values run over 0 to 798 in steps of 7, which is 115 values, times 8 b values, for 920
// comparisons. b includes 359, 360 and 361 to cross the wrap of the table.
TEST_F(EffectsPlasma, SameAsTheLiteralFormulaOverManyPhases) {
  std::vector<std::uint8_t> fast(bufferBytes), literal(bufferBytes);
  int compared = 0;
  for (int a = 0; a < 800; a += 7) {
    for (int b : {0, 1, 29, 359, 360, 361, a, 997}) {
      std::fill(fast.begin(), fast.end(), 0xEE);
      std::fill(literal.begin(), literal.end(), 0xEE);
      computePlasma(256, 256, a, b, fast.data());
      literalPlasma(256, 256, a, b, literal.data());
      ASSERT_EQ(fast, literal) << "phases " << a << ", " << b;
      ++compared;
    }
  }
  EXPECT_GT(compared, 800);
}

TEST_F(EffectsPlasma, PartialPicturesWriteOnlyTheirRowsAndColumnsAtTheFullStride) {
  struct Size {
    int columns, rows;
  };
  for (Size size : {Size{256, 1}, Size{17, 256}, Size{1, 1}, Size{100, 37}, Size{0, 256}}) {
    SCOPED_TRACE(size.columns * 1000 + size.rows);
    std::vector<std::uint8_t> fast(bufferBytes, 0xEE), literal(bufferBytes, 0xEE);
    computePlasma(size.columns, size.rows, 123, 45, fast.data());
    literalPlasma(size.columns, size.rows, 123, 45, literal.data());
    EXPECT_EQ(fast, literal);
    // Beyond the size nothing is touched.
    if (size.rows < 256) {
      EXPECT_EQ(fast[(size.rows * 256) * 4], 0xEE);
    }
    if (size.columns < 256) {
      EXPECT_EQ(fast[size.columns * 4], 0xEE);
    }
  }
}

TEST_F(EffectsPlasma, OutOfRangeArgumentsStayInsideTheBuffer) {
  // One buffer exactly 256 x 256 x 4: a larger size must be clipped to it.
  std::vector<std::uint8_t> fast(bufferBytes, 0xEE), literal(bufferBytes, 0xEE);
  computePlasma(1000, 1000, 5, 6, fast.data());
  literalPlasma(256, 256, 5, 6, literal.data());
  EXPECT_EQ(fast, literal);
  // A negative phase is read as the same angle turned forward by whole circles.
  std::vector<std::uint8_t> negative(bufferBytes, 0xEE), positive(bufferBytes, 0xEE);
  // -5 matches 355 and -400 matches 320, since -400 + 720 = 320.
  computePlasma(256, 256, -5, -400, negative.data());
  computePlasma(256, 256, 355, 320, positive.data());
  EXPECT_EQ(negative, positive);
  computePlasma(-3, -3, 0, 0, negative.data()); // nothing to do, nothing written
  EXPECT_EQ(negative, positive);
  computePlasma(256, 256, 0, 0, nullptr); // no buffer: nothing happens
}

// The output depends only on the phases, not on what the buffer held before: the two buffers start
// as 1 and 2.
TEST_F(EffectsPlasma, SamePhasesSamePicture) {
  std::vector<std::uint8_t> first(bufferBytes, 1), second(bufferBytes, 2);
  computePlasma(256, 256, 4242, 4242, first.data());
  computePlasma(256, 256, 4242, 4242, second.data());
  EXPECT_EQ(first, second);
  computePlasma(256, 256, 4243, 4243, second.data());
  EXPECT_NE(first, second); // and the next frame moves
}

// The second call must read the changed entries, not values kept from the first call. Its output
// matches the reference formula on the new tables.
TEST_F(EffectsPlasma, PictureFollowsTablesChangedAfterTheFirstCall) {
  std::vector<std::uint8_t> before(bufferBytes), after(bufferBytes), literal(bufferBytes);
  computePlasma(256, 256, 10, 10, before.data());
  sineTable[200] = -32767;
  cosineTable[17] = 32767;
  computePlasma(256, 256, 10, 10, after.data());
  literalPlasma(256, 256, 10, 10, literal.data());
  EXPECT_EQ(after, literal);
  EXPECT_NE(after, before);
}

} // namespace
