// The viewer's pictures folder on Linux: XDG_PICTURES_DIR where the session
// names it, else ~/Pictures, else the home folder.
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "core/platform.h"

namespace {
bool isFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
} // namespace

std::string picturesFolder() {
  if (const char* named = std::getenv("XDG_PICTURES_DIR"); named && isFolder(named)) return named;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return "";
  const std::string pictures = std::string(home) + "/Pictures";
  return isFolder(pictures) ? pictures : std::string(home);
}
