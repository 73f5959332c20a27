#include "assets/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* openDataFile(const char* fileName, const char* mode) {
  if (fileName == nullptr) return nullptr;
  // Looked at before opening: opening a device or a pipe can itself block
  // or act.
  struct stat info;
  if (stat(fileName, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  // The name may have been replaced since: open without waiting and look
  // again at what was opened.
  const int descriptor = open(fileName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    return nullptr;
  }
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags != -1) fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* file = fdopen(descriptor, mode);
  if (file == nullptr) close(descriptor);
  return file;
}
