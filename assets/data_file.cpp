#include "assets/data_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include "core/platform.h"

std::FILE* openDataFile(const char* fileName) {
  if (fileName == nullptr) return nullptr;
  // Looked at before opening: opening a device or a pipe can itself block
  // or act.
  struct stat info;
  if (stat(fileName, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  // The name may have been replaced since: open without waiting and look
  // again at what was opened.
  const int descriptor = openDataDescriptor(fileName);
  if (descriptor < 0) return nullptr;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    return nullptr;
  }
  letDataReadsWait(descriptor);
  std::FILE* file = fdopen(descriptor, "rb");
  if (file == nullptr) close(descriptor);
  return file;
}
