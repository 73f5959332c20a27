// vorexdata: writes the demo's whole data set into a folder.
//   vorexdata FOLDER [pictures] [models] [music] [icons]
//   vorexdata --version
//   vorexdata --timeline
// With no part named, it writes the whole data set; the menu icons are not
// part of it and are written only when named. The pictures come twice: as
// the show draws them at 640 x 480, and drawn four times finer in the finer
// subfolder (core/facts.h), for displays that draw the show at their own
// resolution.
// The output is the same, byte for byte, on every run. --timeline prints the
// stretches of the show the music is arranged to, one a line: name, start
// and end in demo time.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue.h"
#include "core/facts.h"
#include "icon.h"
#include "mp3.h"
#include "music.h"
#include "pictures.h"
#include "synth.h"
#include "text.h"
#include "tga.h"
#include "timeline/scene_table.h"

#ifndef VOREX_FONT
#define VOREX_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

static bool isFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

static bool writePictures(const std::string& folder) {
  const std::string finer = folder + "/" + finerPictureFolder;
  mkdir(finer.c_str(), 0755);
  if (!isFolder(finer)) return false;
  return writeWordPictures(folder) && writeSprites(folder) && writeScreens(folder) && writeMatcaps(folder);
}

int main(int argc, char** argv) {
  // Asked for, the usage is the answer; missing arguments are a mistake.
  const bool help = argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
  if (argc < 2 || help) {
    std::printf("usage: vorexdata FOLDER [pictures] [models] [music] [icons]\n"
                "       vorexdata --help | --version | --timeline\n");
    return help ? 0 : 2;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("vorexdata %s\n", VOREX_VERSION);
    return 0;
  }
  if (std::strcmp(argv[1], "--timeline") == 0) {
    // For scripts that count frames per stretch (platforms/windows/bench).
    for (const ShowPart& part : showParts) std::printf("%s %g %g\n", part.name, part.start, part.end);
    return 0;
  }
  const std::string folder = argv[1];
  mkdir(folder.c_str(), 0755);
  if (!isFolder(folder)) {
    std::printf("vorexdata: %s is not a folder\n", folder.c_str());
    return 1;
  }
  bool pictures = argc == 2, models = argc == 2, music = argc == 2, icons = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "pictures") == 0) pictures = true;
    else if (std::strcmp(argv[i], "models") == 0) models = true;
    else if (std::strcmp(argv[i], "music") == 0) music = true;
    else if (std::strcmp(argv[i], "icons") == 0) icons = true;
    else {
      std::printf("vorexdata: unknown part %s\n", argv[i]);
      return 2;
    }
  }
  if ((pictures || icons) && !openFont(VOREX_FONT)) {
    std::printf("vorexdata: cannot open the font %s\n", VOREX_FONT);
    return 1;
  }
  if (pictures && !writePictures(folder)) {
    std::printf("vorexdata: could not write the pictures\n");
    return 1;
  }
  if (icons && !writeIcons(folder)) {
    std::printf("vorexdata: could not write the icons\n");
    return 1;
  }
  if (pictures || icons) closeFont();
  if (models && !writeCatalogue(folder)) {
    std::printf("vorexdata: could not write the models\n");
    return 1;
  }
  if (music && !writeMp3(folder + "/" + musicFileName, renderMusic(), sampleRate)) {
    std::printf("vorexdata: could not write the music\n");
    return 1;
  }
  return 0;
}
