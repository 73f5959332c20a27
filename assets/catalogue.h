// The model catalogue ("data.txt" and the model script files it names) and
// the preparation of the models it lists.
#pragma once

#include <array>

#include "assets/model_store.h"

inline constexpr int maxScripts = 20;
inline constexpr int maxCatalogueEntries = 20;
inline constexpr int catalogueNameSize = 80; // 79 characters and the NUL

struct CatalogueEntry {
  char meshFile[catalogueNameSize]; // the model's ASC file
  float posX, posY, posZ;           // the model's position
};

extern std::array<std::array<char, catalogueNameSize>, maxScripts> scriptNames;
extern int scriptCount;
extern std::array<CatalogueEntry, maxCatalogueEntries> catalogue;
extern int catalogueCount;

// Reads "data.txt" and the script files it names from the working folder.
void readCatalogue();

// Reads, centres, places and textures the catalogue's models and builds their
// normals. Needs a current GL context (textures are uploaded).
void buildModels();

// Moves the model's vertices so that their mean position is the origin.
void centreModel(Model& model);
