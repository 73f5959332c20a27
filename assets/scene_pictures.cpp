#include "assets/scene_pictures.h"

#include <new>

#include "assets/catalogue.h"

std::array<Picture, wordCount> wordPictures{};

Picture light4Picture;
Picture light3Picture;
Picture mibkelboPicture;
Picture vorexmPicture;
Picture greetscPicture;
Picture tolvPicture;
Picture shoutPicture;
Picture cloudPicture;
Picture vballPicture;

namespace {
constexpr int plasmaSize = 256;

Picture preparePlasmaPicture() {
  Picture picture;
  picture.width = plasmaSize;
  picture.height = plasmaSize;
  picture.bitsPerPixel = 32;
  picture.bytesPerPixel = 4;
  picture.pixels = new std::uint8_t[plasmaSize * plasmaSize * 4]();
  return picture;
}
} // namespace

Picture plasmaPicture = preparePlasmaPicture();

void loadShowData() {
  for (int i = 0; i < wordCount; ++i) loadPicture(wordPictures[i], wordPictureFiles[i]);
  loadPicture(light4Picture, "light4.tga");
  loadPicture(light3Picture, "light3.tga");
  loadPicture(mibkelboPicture, "mibkelbo.tga");
  loadPicture(vorexmPicture, "vorexm.tga");
  loadPicture(greetscPicture, "greetsc.tga");
  loadPicture(tolvPicture, "tolv.tga");
  loadPicture(shoutPicture, "shout.tga");
  readCatalogue();
  buildModels();
}
