// F12 on the desktop: the show's picture as a PNG named by its demo time, in
// the folder the program was started in, or in the viewer's pictures folder
// where that folder cannot be written. The log tells where it went.
#include <cstdio>
#include <string>

#include "host/desktop/data_folder.h"
#include "core/platform.h"
#include "host/player/player_host.h"
#include "host/desktop/png_file.h"
#include "host/player/screenshot_name.h"

namespace {

// The first copy of the name that is not in the folder yet.
std::string freeName(const std::string& folder, double seconds) {
  for (int copy = 1; copy < 1000; ++copy) {
    const std::string path = pathInFolder(folder, screenshotName(seconds, copy));
    std::FILE* existing = std::fopen(path.c_str(), "rb");
    if (existing == nullptr) return path;
    std::fclose(existing);
  }
  return pathInFolder(folder, screenshotName(seconds));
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
