#include "assets/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

#ifdef _WIN32
// Windows has no terminals, exec or waiting opens to guard against, and no
// named pipes in its folders; but its C library opens in text mode unless
// told, which would turn CR LF into LF and stop at a ^Z inside a picture.
constexpr int openFlags = O_RDONLY | O_BINARY;
void stopWaiting(int) {}
#else
constexpr int openFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// Opened without waiting; the reads that follow may wait.
void stopWaiting(int descriptor) {
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags != -1) fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
}
#endif

} // namespace

std::FILE* openDataFile(const char* fileName) {
  if (fileName == nullptr) return nullptr;
  // Looked at before opening: opening a device or a pipe can itself block
  // or act.
  struct stat info;
  if (stat(fileName, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  // The name may have been replaced since: open without waiting and look
  // again at what was opened.
  const int descriptor = open(fileName, openFlags);
  if (descriptor < 0) return nullptr;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    return nullptr;
  }
  stopWaiting(descriptor);
  std::FILE* file = fdopen(descriptor, "rb");
  if (file == nullptr) close(descriptor);
  return file;
}
