// The program-wide picture records the timeline shows, and the loading of
// everything the show reads at start-up but its music.
#pragma once

#include <array>

#include "assets/picture.h"
#include "core/word_pictures.h"

// The greeting's word pictures, in sentence order (wordPictureFiles).
extern std::array<Picture, wordCount> wordPictures;

extern Picture light4Picture;
extern Picture light3Picture;
extern Picture mibkelboPicture;
extern Picture vorexmPicture;
extern Picture greetscPicture;
extern Picture tolvPicture;
extern Picture shoutPicture;
constexpr const char* cloudPictureFile = "cloud.tga";
constexpr const char* vballPictureFile = "vball.tga";
extern Picture cloudPicture; // read by the timeline when the show starts
extern Picture vballPicture; // read by the timeline when the swarm first shows
extern Picture plasmaPicture; // 256 x 256 x 32 buffer, written by the plasma

// The start-up's loading, after the display is open and before the music
// starts: the word and scene pictures, the catalogue and the models. Needs a
// current GL context (model textures are uploaded).
void loadShowData();

// The files that may have finer versions: the words, the scenes' pictures
// (light4 to shout above), the cloud and the sprite.
constexpr int scenePictureCount = 7;
constexpr int finerPictureCount = wordCount + scenePictureCount + 2;
std::array<const char*, finerPictureCount> finerPictureFiles();

// The enhanced picture's finer versions of the word, scene, cloud and sprite
// pictures, where the data set has them; loaded once, when that picture is
// first chosen. Returns how many were read.
int loadFinerPictures();
