/*
 * Defines the program-wide picture records and loads them. The plasma record gets a zeroed 256 x
 * 256 RGBA buffer while static objects are built, before any loading. loadShowData reads the word
 * pictures and then the scene pictures, and only after that the catalogue and the models.
 * finerPictures lists every picture that can have a finer version. Both loadFinerPictures and
 * finerPictureFiles walk that one list, so the file names come out in the same order the finer
 * files are tried.
 */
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
  // The trailing () value-initialises the buffer, so all 256 * 256 * 4 = 262,144 bytes start at
  // zero until the plasma writes into them.
  picture.pixels = new std::uint8_t[plasmaSize * plasmaSize * 4]();
  return picture;
}
} // namespace

Picture plasmaPicture = preparePlasmaPicture();

namespace {

struct NamedPicture {
  Picture* picture;
  const char* fileName;
};

// The scenes' pictures and their files, in the order the start-up reads them.
const std::array<NamedPicture, scenePictureCount> scenePictureFiles{{
    {&light4Picture, "light4.tga"},
    {&light3Picture, "light3.tga"},
    {&mibkelboPicture, "mibkelbo.tga"},
    {&vorexmPicture, "vorexm.tga"},
    {&greetscPicture, "greetsc.tga"},
    {&tolvPicture, "tolv.tga"},
    {&shoutPicture, "shout.tga"},
}};

// Every picture that has a finer version: the words in sentence order, the
// scenes' pictures, then the cloud and the sprite.
std::array<NamedPicture, finerPictureCount> finerPictures() {
  // The three sources add up to finerPictureCount, which is wordCount + 7 + 2, so at finishes
  // exactly at the array's end. With 10 words, for example, the scenes fill indexes 10 to 16, the
  // cloud 17 and the sprite 18.
  std::array<NamedPicture, finerPictureCount> all{};
  std::size_t at = 0;
  for (int i = 0; i < wordCount; ++i) all[at++] = {&wordPictures[i], wordPictureFiles[i]};
  for (const NamedPicture& named : scenePictureFiles) all[at++] = named;
  all[at++] = {&cloudPicture, cloudPictureFile};
  all[at++] = {&vballPicture, vballPictureFile};
  return all;
}

// Set before the loop runs, so a second call reads no files and returns the count from the first
// call.
bool finerLoaded = false;
int finerCount = 0;

} // namespace

std::array<const char*, finerPictureCount> finerPictureFiles() {
  std::array<const char*, finerPictureCount> names{};
  const std::array<NamedPicture, finerPictureCount> all = finerPictures();
  for (std::size_t i = 0; i < all.size(); ++i) names[i] = all[i].fileName;
  return names;
}

void loadShowData() {
  // Words come before the scene pictures, and both come before the catalogue and the models.
  for (int i = 0; i < wordCount; ++i) loadPicture(wordPictures[i], wordPictureFiles[i]);
  for (const NamedPicture& named : scenePictureFiles) loadPicture(*named.picture, named.fileName);
  readCatalogue();
  buildModels();
}

int loadFinerPictures() {
  if (finerLoaded) return finerCount;
  finerLoaded = true;
  for (const NamedPicture& named : finerPictures()) {
    finerCount += loadFinerPicture(*named.picture, named.fileName) ? 1 : 0;
  }
  return finerCount;
}
