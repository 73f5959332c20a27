// The kernel names the running program's file in /proc/self/exe, links
// resolved: the folder of the file itself, wherever it was started from or
// through.
#include "core/platform.h"

#include <unistd.h>

#include <vector>

std::string programPath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return "";
    // A name that fills the buffer may have been cut short.
    if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    if (buffer.size() >= (1u << 20)) return "";
    buffer.resize(buffer.size() * 2);
  }
}
