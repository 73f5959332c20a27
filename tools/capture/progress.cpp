/*
 * Writes a progress line on standard error. On a terminal it is redrawn in place at most every 200
 * ms; otherwise a new line is written each time another tenth of the frames is done. Speed and
 * time left come from the frames done since startProgress.
 */
#include "tools/capture/progress.h"

#include <unistd.h>

#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int barWidth = 24;

void formatDuration(double seconds, char* text, size_t size) {
  // Rounded to whole seconds, negatives shown as zero: 3725.4 s reads 1:02:05.
  const long whole = seconds < 0 ? 0 : static_cast<long>(seconds + 0.5);
  if (whole >= 3600) std::snprintf(text, size, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
  else std::snprintf(text, size, "%ld:%02ld", whole / 60, whole % 60);
}

} // namespace

void startProgress(Progress& progress, int total, const char* label) {
  progress.total = total;
  progress.terminal = isatty(2) != 0;
  progress.start = Clock::now();
  progress.lastShown = progress.start;
  progress.lastTenth = 0; // the first line after a tenth, when the speed is known
  progress.label = label;
}

double progressRate(const Progress& progress, int done) {
  const double elapsed = std::chrono::duration<double>(Clock::now() - progress.start).count();
  return elapsed > 0 ? done / elapsed : 0.0;
}

void showProgress(Progress& progress, int done, double seconds, bool last) {
  const Clock::time_point now = Clock::now();
  if (progress.terminal) {
    if (!last && now - progress.lastShown < std::chrono::milliseconds(200)) return;
  } else {
    // A zero total gives tenth 10 every time, so only the first call and the last one print.
    const int tenth = progress.total > 0 ? done * 10 / progress.total : 10;
    if (!last && tenth == progress.lastTenth) return;
    progress.lastTenth = tenth;
  }
  progress.lastShown = now;

  const double rate = progressRate(progress, done);
  char left[32] = "--:--";
  if (rate > 0) formatDuration((progress.total - done) / rate, left, sizeof left);
  char bar[barWidth + 1];
  const int filled = progress.total > 0 ? done * barWidth / progress.total : barWidth;
  for (int i = 0; i < barWidth; ++i) bar[i] = i < filled ? '#' : '-';
  bar[barWidth] = '\0';
  // On a terminal a leading \r overwrites the line and trailing spaces clear a longer earlier one;
  // the last line, and every line off a terminal, ends with a newline.
  std::fprintf(stderr, "%s%s [%s] frame %d/%d  %7.2f s  %6.1f fps  left %s%s", progress.terminal ? "\r" : "",
               progress.label, bar, done, progress.total, seconds, rate, left,
               progress.terminal && !last ? "   " : "\n");
  std::fflush(stderr);
}
