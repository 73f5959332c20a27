#include "assets/catalogue.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "assets/asc_reader.h"
#include "assets/data_file.h"
#include "assets/normals.h"
#include "assets/picture.h"
#include "assets/text_words.h"

std::array<std::array<char, catalogueNameSize>, maxScripts> scriptNames{};
int scriptCount = 0;
std::array<CatalogueEntry, maxCatalogueEntries> catalogue{};
int catalogueCount = 0;

namespace {

bool ended(std::FILE* file) { return std::feof(file) || std::ferror(file); }

// Reads the next line, at most 79 characters, into line. At the end of the
// file line keeps what it held, so a file whose last line ends with a line
// break gives that line twice; the model numbers of the show count on it.
// Returns false only when the file had no line at all yet (an empty file
// yields nothing).
bool nextLine(std::FILE* file, char* line, bool& anyLine) {
  if (std::fgets(line, catalogueNameSize, file) != nullptr) anyLine = true;
  return anyLine;
}

// The eight words of a script line: mesh file, a second file, three unused
// numbers and the position in tenths. Returns false when words are missing
// or a position number does not fit a float (it is then 0).
bool readEntry(const char* line, CatalogueEntry& entry) {
  const char* text = line;
  char word[catalogueNameSize];
  takeWord(text, entry.meshFile, sizeof entry.meshFile);
  bool complete = takeWord(text, word, sizeof word) > 0;
  for (int i = 0; i < 3; ++i) complete = takeWord(text, word, sizeof word) > 0 && complete;
  float* position[3] = {&entry.posX, &entry.posY, &entry.posZ};
  for (float* coordinate : position) {
    double value = 0.0;
    if (takeWord(text, word, sizeof word) == 0) {
      complete = false;
    } else {
      readDecimal(word, value); // a word that is not a number counts as 0
    }
    if (!fitsFloat(value * 0.1, *coordinate)) complete = false;
  }
  return complete && entry.meshFile[0] != '\0';
}

// The entries of one script file, appended to the catalogue. False when the
// file cannot be opened.
bool readScript(const char* name) {
  std::printf("Loading [%s] - ", name);
  std::FILE* file = openDataFile(name);
  if (file == nullptr) {
    std::printf("file not found\n");
    return false;
  }
  char line[catalogueNameSize] = "";
  bool anyLine = false;
  bool full = false;
  int incomplete = 0;
  while (!ended(file)) {
    if (!nextLine(file, line, anyLine)) break;
    // The rest of a file that would overflow the catalogue is not read at
    // all, so even an endless file ends here.
    if (catalogueCount == maxCatalogueEntries) {
      full = true;
      break;
    }
    CatalogueEntry& entry = catalogue[catalogueCount];
    if (!readEntry(line, entry)) ++incomplete;
    ++catalogueCount;
  }
  std::fclose(file);
  if (incomplete > 0) std::printf("%i lines with missing or bad words, taken as empty or 0 - ", incomplete);
  if (full) std::printf("more than %i entries, the rest ignored - ", maxCatalogueEntries);
  std::printf(" %i models loaded - ", catalogueCount);
  std::printf("OK!\n");
  return true;
}

float meanOf(double sum, int count) {
  // A sum beyond the float range (absurd coordinates) is divided first.
  if (std::fabs(sum) <= FLT_MAX) return static_cast<float>(sum) / static_cast<float>(count);
  return static_cast<float>(sum / count);
}

// The texture of one mesh into textureNames[slot]. A missing picture still
// gets a texture name, an empty one.
void uploadMeshTexture(const char* fileName, int slot) {
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::int8_t bitsPerPixel = 0;
  std::uint8_t* pixels = readPicturePixels(fileName, width, height, bitsPerPixel);
  uploadTexture(&textureNames[slot], width, height, bitsPerPixel, pixels);
  delete[] pixels;
}

} // namespace

void readCatalogue() {
  scriptCount = 0;
  catalogueCount = 0;
  std::printf("Loading DATA.TXT - ");
  std::FILE* file = openDataFile("data.txt");
  if (file == nullptr) {
    std::printf("file not found\n");
    return;
  }
  char line[catalogueNameSize] = "";
  bool anyLine = false;
  bool full = false;
  while (!ended(file)) {
    if (!nextLine(file, line, anyLine)) break;
    if (scriptCount == maxScripts) {
      full = true;
      break;
    }
    // A line without a word leaves the name as it was.
    const char* text = line;
    char word[catalogueNameSize];
    if (takeWord(text, word, sizeof word) > 0) std::memcpy(scriptNames[scriptCount].data(), word, sizeof word);
    ++scriptCount;
  }
  if (full) std::printf("more than %i names, the rest ignored - ", maxScripts);
  std::printf(" %i objects loaded - ", scriptCount);
  std::fclose(file);
  std::printf("OK!\n");

  for (int i = 0; i < scriptCount; ++i) {
    if (!readScript(scriptNames[i].data())) return;
  }
}

void centreModel(Model& model) {
  const int meshCount = std::clamp(model.meshCount, 0, maxMeshes);
  double sumX = 0.0, sumY = 0.0, sumZ = 0.0;
  int count = 0;
  for (int k = 0; k < meshCount; ++k) {
    const Mesh& mesh = model.meshes[k];
    const int vertexCount = std::clamp(mesh.vertexCount, 0, maxVertices);
    for (int v = 0; v < vertexCount; ++v) {
      sumX += mesh.vertices[v].x;
      sumY += mesh.vertices[v].y;
      sumZ += mesh.vertices[v].z;
    }
    count += vertexCount;
  }
  if (count == 0) return;
  const float meanX = meanOf(sumX, count);
  const float meanY = meanOf(sumY, count);
  const float meanZ = meanOf(sumZ, count);
  for (int k = 0; k < meshCount; ++k) {
    Mesh& mesh = model.meshes[k];
    const int vertexCount = std::clamp(mesh.vertexCount, 0, maxVertices);
    for (int v = 0; v < vertexCount; ++v) {
      mesh.vertices[v].x -= meanX;
      mesh.vertices[v].y -= meanY;
      mesh.vertices[v].z -= meanZ;
    }
  }
}

void buildModels() {
  const int modelCount = std::min(catalogueCount, maxModels);
  for (int i = 0; i < modelCount; ++i) {
    readAscModel(catalogue[i].meshFile, models[i], 0.01f);
    centreModel(models[i]);
  }
  for (int i = modelCount; i < catalogueCount; ++i)
    std::printf("Skipping 3DS - %s - refused: only %i model slots\n", catalogue[i].meshFile, maxModels);

  // Every counted mesh takes the next texture number, textured or not.
  int texture = 0;
  for (int j = 0; j < maxModels; ++j) {
    Model& model = models[j];
    // Slots that no entry of this catalogue fills stand at the origin.
    const CatalogueEntry none{};
    const CatalogueEntry& entry = j < catalogueCount ? catalogue[j] : none;
    model.posX = entry.posX;
    model.posY = entry.posY;
    model.posZ = entry.posZ;
    const int meshCount = std::clamp(model.meshCount, 0, maxMeshes);
    for (int k = 0; k < meshCount; ++k) {
      Mesh& mesh = model.meshes[k];
      mesh.textureSlot = -1;
      if (strnlen(mesh.textureFile, sizeof mesh.textureFile) >= 2) {
        if (texture < textureSlotCount) {
          uploadMeshTexture(mesh.textureFile, texture);
          mesh.textureSlot = texture;
        } else {
          std::printf("Skipping TGA - %s - refused: all %i texture slots taken, mesh drawn untextured\n",
                      mesh.textureFile, textureSlotCount);
        }
      }
      ++texture;
    }
  }
  std::printf("Building normals...\n");
  buildNormals();
}
