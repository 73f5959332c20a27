#include "assets/scene_pictures.h"

#include <new>

#include "assets/catalogue.h"

std::array<Picture, wordCount> wordPictures{};
const std::array<const char*, wordCount> wordPictureFiles = {
    "txt_wel.tga",  "txt_come.tga", "txt_to.tga",   "txt_our.tga",   "txt_demo.tga", "txt_for.tga",
    "txt_fimo.tga", "txt_qo.tga",   "txt_from.tga", "txt_mib.tga",   "txt_kelbo.tga", "txt_two.tga",
    "txt_weeks.tga", "txt_of.tga",  "txt_hard.tga", "txt_work.tga",  "txt_we.tga",   "txt_are.tga",
    "txt_tired.tga", "txt_let.tga", "txt_us.tga",   "txt_sleep.tga"};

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
