// The program-wide picture records the timeline shows, and the loading of
// everything the show reads at start-up but its music.
#pragma once

#include <array>

#include "assets/picture.h"

constexpr int wordCount = 22;

// The greeting's word pictures, in sentence order.
extern std::array<Picture, wordCount> wordPictures;
extern const std::array<const char*, wordCount> wordPictureFiles;

extern Picture light4Picture;
extern Picture light3Picture;
extern Picture mibkelboPicture;
extern Picture vorexmPicture;
extern Picture greetscPicture;
extern Picture tolvPicture;
extern Picture shoutPicture;
extern Picture cloudPicture; // read by the timeline when the show starts
extern Picture vballPicture; // read by the timeline when the swarm first shows
extern Picture plasmaPicture; // 256 x 256 x 32 buffer, written by the plasma

// Start-up steps 11 to 14: the word and scene pictures, the catalogue and the
// models. Needs a current GL context (model textures are uploaded).
void loadShowData();
