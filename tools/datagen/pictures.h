// The pictures of the data set. Each writer puts its files into the folder
// and returns false if a file could not be written.
#pragma once

#include <string>

#include "image.h"

// Word pictures: 128 x 64, lower-left corner shown at the screen centre,
// 256 pixels spanning the whole screen, so 128 columns reach the right edge.
constexpr int wordPictureWidth = 128;
constexpr int wordPictureHeight = 64;

bool writeWordPictures(const std::string& folder);
bool writeSprites(const std::string& folder);
bool writeScreens(const std::string& folder);
bool writeMatcaps(const std::string& folder);

// The title picture (vorexm.tga), 256 x 256 (times fineness); the menu icon
// is made from the original.
Image titlePicture(int fineness = 1);

// Mesh textures: lit-sphere pictures ("matcaps"). The demo takes a vertex's
// texture coordinate from its turned normal, (nx, ny) * 0.5 + 0.5, so a
// picture of a lit ball makes the model look made of that material.
constexpr const char* matcapChrome = "mc_chrome.tga";
constexpr const char* matcapGold = "mc_gold.tga";
constexpr const char* matcapJade = "mc_jade.tga";
constexpr const char* matcapRuby = "mc_ruby.tga";
constexpr const char* matcapCopper = "mc_copper.tga";
constexpr const char* matcapPearl = "mc_pearl.tga";
constexpr const char* matcapNeon = "mc_neon.tga";
