// F12 on the desktop: the show's picture as a PNG named by its demo time, in
// the folder the program was started in, or in the viewer's pictures folder
// where that folder cannot be written. The log tells where it went.
#include <cstdio>
#include <string>

#include "host/desktop/data_folder.h"
#include "host/shared/platform.h"
#include "host/shared/display.h"
#include "host/desktop/png_file.h"

namespace {

// "vorex-084.250s.png", then "vorex-084.250s-2.png" and on where it exists.
std::string freeName(const std::string& folder, double seconds) {
  char stem[40];
  std::snprintf(stem, sizeof stem, "vorex-%07.3fs", seconds);
  for (int n = 1; n < 1000; ++n) {
    char name[64];
    if (n == 1) std::snprintf(name, sizeof name, "%s.png", stem);
    else std::snprintf(name, sizeof name, "%s-%d.png", stem, n);
    const std::string path = pathInFolder(folder, name);
    std::FILE* existing = std::fopen(path.c_str(), "rb");
    if (existing == nullptr) return path;
    std::fclose(existing);
  }
  return pathInFolder(folder, std::string(stem) + ".png");
}

} // namespace

void saveShowScreenshot(const std::uint8_t* rgb, int width, int height, double seconds) {
  for (const std::string& folder : {std::string(startFolder()), picturesFolder()}) {
    if (folder.empty()) continue;
    const std::string path = freeName(folder, seconds);
    if (writePngFile(path, width, height, rgb)) {
      std::printf("Screenshot %s\n", path.c_str());
      return;
    }
  }
  std::printf("Screenshot not written: no folder takes it\n");
}
