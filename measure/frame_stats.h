// Order statistics of a set of frame times.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// The nearest-rank percentile (0 < p <= 100) of the values; 0 for none.
// Sorts the copy it is given.
inline double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
  const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
  return values[std::min(index, values.size() - 1)];
}

inline double median(const std::vector<double>& values) { return percentile(values, 50.0); }
