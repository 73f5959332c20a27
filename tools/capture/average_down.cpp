/*
 * Averages an RGB picture down in two passes that share one row buffer. startAverageDown works
 * out, once for the columns and once for the rows, which drawn pixels each shown pixel covers and
 * by how much, as whole-number overlap weights. averageDown then handles one shown row at a time:
 * it adds that row's weighted drawn rows into rowSums, then combines the weighted drawn columns of
 * those sums for each shown pixel. startAverageDown must run before averageDown, and again after
 * any size changes.
 */
#include "tools/capture/average_down.h"

#include <algorithm>
#include <cstddef>

namespace {

// In units of 1 / (from * to) of the side: a shown pixel spans `from` units,
// a drawn pixel `to`, so every overlap is a whole number.
AverageSpans spansOf(int from, int to) {
  AverageSpans spans;
  spans.stride = (from + to - 1) / to + 1; // the most drawn pixels one shown pixel can touch
  spans.total = static_cast<std::uint32_t>(from);
  spans.first.resize(static_cast<std::size_t>(to));
  spans.count.resize(static_cast<std::size_t>(to));
  // Slots past a shown pixel's count stay 0.
  spans.weights.assign(static_cast<std::size_t>(to) * spans.stride, 0);
  for (int shown = 0; shown < to; ++shown) {
    const long long begin = static_cast<long long>(shown) * from;
    const long long end = begin + from;
    // Example with from 3 and to 2: shown pixel 1 covers units 3 to 6. That is drawn pixels 3 / 2
    // = 1 through 5 / 2 = 2, with overlaps 1 and 2 that add up to the total of 3.
    const int first = static_cast<int>(begin / to);
    const int last = static_cast<int>((end - 1) / to);
    spans.first[static_cast<std::size_t>(shown)] = first;
    spans.count[static_cast<std::size_t>(shown)] = last - first + 1;
    for (int drawn = first; drawn <= last; ++drawn) {
      const long long drawnBegin = static_cast<long long>(drawn) * to;
      const long long overlap = std::min(end, drawnBegin + to) - std::max(begin, drawnBegin);
      spans.weights[static_cast<std::size_t>(shown) * spans.stride + (drawn - first)] =
          static_cast<std::uint32_t>(overlap);
    }
  }
  return spans;
}

} // namespace

void startAverageDown(AverageDown& average, int fromWidth, int fromHeight, int toWidth, int toHeight) {
  average.fromWidth = fromWidth;
  average.fromHeight = fromHeight;
  average.toWidth = toWidth;
  average.toHeight = toHeight;
  average.columns = spansOf(fromWidth, toWidth);
  average.rows = spansOf(fromHeight, toHeight);
  // One drawn row wide, with three channels, because the row pass keeps the drawn columns apart
  // until the column pass.
  average.rowSums.assign(static_cast<std::size_t>(fromWidth) * 3, 0);
}

void averageDown(AverageDown& average, const std::uint8_t* from, std::uint8_t* to) {
  const std::size_t fromRow = static_cast<std::size_t>(average.fromWidth) * 3;
  const AverageSpans& rows = average.rows;
  const AverageSpans& columns = average.columns;
  // At most 255 x 4096 x 4096 before the division: past 32 bits.
  const std::uint64_t total = static_cast<std::uint64_t>(rows.total) * columns.total;
  std::uint32_t* sums = average.rowSums.data();
  for (int y = 0; y < average.toHeight; ++y) {
    // rowSums is reused, so it is cleared before each shown row's drawn rows are added.
    std::fill(average.rowSums.begin(), average.rowSums.end(), 0u);
    const std::size_t ry = static_cast<std::size_t>(y);
    for (int k = 0; k < rows.count[ry]; ++k) {
      const std::uint32_t weight = rows.weights[ry * rows.stride + k];
      const std::uint8_t* line = from + fromRow * static_cast<std::size_t>(rows.first[ry] + k);
      // A weight is at most `to`, and the weights of one shown row add up to fromHeight, so a sum
      // stays within 255 x fromHeight.
      for (std::size_t i = 0; i < fromRow; ++i) sums[i] += weight * line[i];
    }
    std::uint8_t* out = to + static_cast<std::size_t>(y) * average.toWidth * 3;
    for (int x = 0; x < average.toWidth; ++x) {
      const std::size_t cx = static_cast<std::size_t>(x);
      std::uint64_t channel[3] = {0, 0, 0};
      for (int k = 0; k < columns.count[cx]; ++k) {
        const std::uint64_t weight = columns.weights[cx * columns.stride + k];
        const std::uint32_t* at = sums + static_cast<std::size_t>(columns.first[cx] + k) * 3;
        channel[0] += weight * at[0];
        channel[1] += weight * at[1];
        channel[2] += weight * at[2];
      }
      // Adding half the total rounds halves up. Example with from 2 and to 1 on both sides: each
      // weight is 1 and the total is 4, so a block of 1, 1, 2, 2 gives (6 + 2) / 4 = 2.
      for (int c = 0; c < 3; ++c) out[cx * 3 + c] = static_cast<std::uint8_t>((channel[c] + total / 2) / total);
    }
  }
}
