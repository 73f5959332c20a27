// A picture drawn larger than it is shown, brought to its size by averaging:
// each pixel the mean of the drawn pixels it covers. At twice the size that
// is the mean of a 2 x 2 block; at a ratio that is not whole, a drawn pixel
// that straddles two shown ones counts in each by the share it covers.
#pragma once

#include <cstdint>
#include <vector>

// Which drawn pixels make a shown one along one side, and by how much.
struct AverageSpans {
  std::vector<int> first;             // the first drawn pixel of each shown one
  std::vector<int> count;             // how many drawn pixels from there
  std::vector<std::uint32_t> weights; // their shares, `stride` per shown pixel
  int stride = 0;
  std::uint32_t total = 0; // the shares of one shown pixel added up
};

struct AverageDown {
  int fromWidth = 0;
  int fromHeight = 0;
  int toWidth = 0;
  int toHeight = 0;
  AverageSpans columns;
  AverageSpans rows;
  std::vector<std::uint32_t> rowSums; // one shown row's drawn rows added, channel by channel
};

// Prepares averaging from x from (both at least 1, the drawing no smaller
// than the picture on either side).
void startAverageDown(AverageDown& average, int fromWidth, int fromHeight, int toWidth, int toHeight);

// from: fromWidth x fromHeight RGB, to: toWidth x toHeight RGB, rows in the
// same order. Each value rounds to the nearest, halves up.
void averageDown(AverageDown& average, const std::uint8_t* from, std::uint8_t* to);
