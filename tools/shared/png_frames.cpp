/*
 * Builds zero-padded frame file names, readies the output folder, and writes each frame's RGB
 * buffer through libpng's simplified API. Each failure fills the caller's error string and returns
 * false.
 */
#include "tools/shared/png_frames.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string pngFramePath(const std::string& folder, int number) {
  char name[32];
  // Frame 42 gives vorex_000042.png; numbers past 999999 just grow wider, and 32 bytes fits any
  // int.
  std::snprintf(name, sizeof name, "vorex_%06d.png", number);
  return folder + "/" + name;
}

bool preparePngFolder(const std::string& folder, std::string& error) {
  // EEXIST passes so an existing path is accepted here; the stat check below rejects it if it is
  // not a folder.
  if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
    error = "cannot make the folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    error = folder + " is not a folder";
    return false;
  }
  // W_OK allows creating files; X_OK allows reaching them inside the folder.
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    error = "cannot write into " + folder + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool writePngFrame(const std::string& path, int width, int height, const std::uint8_t* rgb, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  // Three bytes per pixel, so the stride passed below is width * 3 with no row padding.
  image.format = PNG_FORMAT_RGB;
  // Thousands of frames: speed matters more than the last bytes of size.
  image.flags = PNG_IMAGE_FLAG_FAST;
  // libpng removes the file itself when the write fails.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb, width * 3, nullptr)) {
    error = "cannot write " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}
