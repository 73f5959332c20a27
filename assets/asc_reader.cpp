// The ASC reader is line-oriented and keyword-driven: it recognises object,
// counts, vertex, face-list and face lines by their first characters and
// skips everything else.
#include "assets/asc_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "assets/data_file.h"
#include "assets/text_words.h"

namespace {

// fgets sizes: keyword searches and skipped lines take at most 79
// characters a read, vertex and face lines at most 179.
constexpr int keywordRead = 80;
constexpr int listRead = 180;
// Counts are taken up to here; anything larger is as good as "all the rest".
constexpr double countLimit = 1.0e9;

struct AscFile {
  std::FILE* file;
  char line[listRead]; // the line last read
};

// A read error ends the file too, so that no loop waits for an end that a
// failing stream never reports.
bool ended(const AscFile& in) { return std::feof(in.file) || std::ferror(in.file); }

bool begins(const char* line, const char* text) { return std::strncmp(line, text, std::strlen(text)) == 0; }

bool readLine(AscFile& in, int size) { return std::fgets(in.line, size, in.file) != nullptr; }

// Reads lines until the line last read begins with keyword or the file ends.
void seekLine(AscFile& in, const char* keyword) {
  while (!begins(in.line, keyword) && !ended(in)) {
    if (!readLine(in, keywordRead)) break;
  }
}

// "Named object:" then the name word (its first character, the opening
// quotation mark, dropped) and three tint numbers.
void readObjectLine(const char* line, Mesh& mesh) {
  const char* text = line + std::strlen("Named object:");
  char word[listRead];
  if (takeWord(text, word, sizeof word) == 0) {
    std::printf("ERROR reading ASC line");
    std::printf("%s,%f,%f,%f- ", mesh.textureFile, mesh.tintRed, mesh.tintGreen, mesh.tintBlue);
    return;
  }
  const char* name = word + 1;
  const std::size_t nameLength = std::strlen(name);
  const std::size_t kept = std::min(nameLength, sizeof mesh.textureFile - 1);
  std::memcpy(mesh.textureFile, name, kept);
  mesh.textureFile[kept] = '\0';

  float* tints[3] = {&mesh.tintRed, &mesh.tintGreen, &mesh.tintBlue};
  int missing = 0;
  for (float* tint : tints) {
    double value = 0.0;
    const bool read = takeWord(text, word, sizeof word) > 0 && readDecimal(word, value);
    if (!read || !fitsFloat(value, *tint)) {
      *tint = 0.0f;
      ++missing;
    }
  }
  std::printf("%s,%f,%f,%f- ", mesh.textureFile, mesh.tintRed, mesh.tintGreen, mesh.tintBlue);
  if (kept < nameLength) std::printf("name cut to %i characters - ", static_cast<int>(kept));
  if (missing > 0) std::printf("%i tint numbers missing, taken as 0 - ", missing);
}

// The number after the word label ("Vertices:" or "Faces:") on a counts line,
// truncated toward zero. Missing and negative counts are taken as 0 and
// named in the log.
int readCount(const char* line, const char* label, const char* what) {
  const char* text = line;
  char word[listRead];
  while (takeWord(text, word, sizeof word) > 0) {
    if (std::strcmp(word, label) != 0) continue;
    double value = 0.0;
    if (takeWord(text, word, sizeof word) == 0 || !readDecimal(word, value)) break;
    if (value <= -1.0) {
      std::printf("negative %s count taken as 0 - ", what);
      return 0;
    }
    return value >= countLimit ? static_cast<int>(countLimit) : static_cast<int>(value);
  }
  std::printf("%s count missing, taken as 0 - ", what);
  return 0;
}

// "Vertex " then the index word (ignored) and three labelled coordinates
// such as X:100.0, the two label characters dropped. Returns how many of
// the three could not be read (they are taken as 0).
int readVertexLine(const char* line, MeshVertex& vertex, float scale) {
  const char* text = line + std::strlen("Vertex ");
  char word[listRead];
  float* coordinates[3] = {&vertex.x, &vertex.y, &vertex.z};
  if (takeWord(text, word, sizeof word) == 0) {
    std::printf("ERROR reading ASC line");
    for (float* coordinate : coordinates) *coordinate = 0.0f;
    return 0;
  }
  int bad = 0;
  for (float* coordinate : coordinates) {
    double value = 0.0;
    const int length = takeWord(text, word, sizeof word);
    if (length < 3 || !readDecimal(word + 2, value) || !fitsFloat(value * scale, *coordinate)) {
      *coordinate = 0.0f;
      ++bad;
    }
  }
  return bad;
}

// The corners of a face line: the first words that begin with "A:", "B:" and
// "C:". False when one is missing or does not name one of the mesh's
// vertexCount vertices.
bool readFaceLine(const char* line, int vertexCount, MeshFace& face) {
  const char* text = line;
  char word[listRead];
  bool found[3] = {false, false, false};
  std::int32_t corner[3] = {0, 0, 0};
  bool inside = true;
  while (takeWord(text, word, sizeof word) > 0) {
    if (word[0] < 'A' || word[0] > 'C' || word[1] != ':') continue;
    const int which = word[0] - 'A';
    if (found[which]) continue;
    found[which] = true;
    double value = 0.0;
    // Truncated toward zero, so -0.5 still names vertex 0.
    if (readDecimal(word + 2, value) && value > -1.0 && value < vertexCount)
      corner[which] = static_cast<std::int32_t>(value);
    else
      inside = false;
  }
  if (!inside || !found[0] || !found[1] || !found[2]) return false;
  face.a = corner[0];
  face.b = corner[1];
  face.c = corner[2];
  return true;
}

// Reads up to wanted vertex lines, skipping other lines, and stores the
// first maxVertices of them. Returns how many vertex lines were found.
int readVertices(AscFile& in, Mesh& mesh, int wanted, float scale) {
  int found = 0;
  int bad = 0;
  while (found < wanted && readLine(in, listRead)) {
    if (!begins(in.line, "Vertex ")) continue;
    if (found < maxVertices) bad += readVertexLine(in.line, mesh.vertices[found], scale);
    ++found;
  }
  if (bad > 0) std::printf("%i vertex numbers missing or bad, taken as 0 - ", bad);
  return found;
}

// Reads up to wanted face lines, skipping other lines; keeps the faces whose
// corners are all vertices of the mesh, at most maxFaces of them. Returns
// how many face lines were found; mesh.faceCount gets how many were kept.
int readFaces(AscFile& in, Mesh& mesh, int wanted) {
  int found = 0;
  int kept = 0;
  int dropped = 0;
  while (found < wanted && readLine(in, listRead)) {
    if (!begins(in.line, "Face ")) continue;
    ++found;
    if (kept == maxFaces) continue;
    if (readFaceLine(in.line, mesh.vertexCount, mesh.faces[kept]))
      ++kept;
    else
      ++dropped;
  }
  mesh.faceCount = kept;
  if (dropped > 0) std::printf("%i faces dropped: corner missing or not a vertex of the mesh - ", dropped);
  return found;
}

// One pass: the next object of the file into mesh.
void readObject(AscFile& in, Mesh& mesh, float scale) {
  seekLine(in, "Named object:");
  if (!ended(in)) readObjectLine(in.line, mesh);

  seekLine(in, "Tri-mesh,");
  int vertexWanted = 0;
  int faceWanted = 0;
  if (begins(in.line, "Tri-mesh,")) {
    vertexWanted = readCount(in.line, "Vertices:", "vertex");
    faceWanted = readCount(in.line, "Faces:", "face");
    if (vertexWanted > 0 && faceWanted > 0) std::printf("<%i vertices,%i faces> - ", vertexWanted, faceWanted);
    if (vertexWanted > maxVertices) std::printf("vertices above %i not stored - ", maxVertices);
    if (faceWanted > maxFaces) std::printf("faces above %i not stored - ", maxFaces);
  }
  if (ended(in)) return;

  readLine(in, keywordRead); // the "Vertex list:" heading, which also begins with "Vertex "
  mesh.vertexCount = 0;
  mesh.faceCount = 0;

  if (!ended(in) && vertexWanted != 0) {
    const int found = readVertices(in, mesh, vertexWanted, scale);
    mesh.vertexCount = std::min(found, maxVertices);
    if (found < vertexWanted) std::printf("file ends after %i of %i vertices - ", found, vertexWanted);
  } else if (vertexWanted != 0) {
    std::printf("file ends after 0 of %i vertices - ", vertexWanted);
  }

  seekLine(in, "Face list");
  if (!ended(in) && faceWanted != 0) {
    const int found = readFaces(in, mesh, faceWanted);
    if (found < faceWanted) std::printf("file ends after %i of %i faces - ", found, faceWanted);
  } else if (faceWanted != 0) {
    std::printf("file ends after 0 of %i faces - ", faceWanted);
  }
}

} // namespace

void readAscModel(const char* fileName, Model& model, float scale) {
  if (fileName == nullptr) return;
  std::printf("Loading 3DS - %s - ", fileName);
  AscFile in{openDataFile(fileName), ""};
  if (in.file == nullptr) {
    std::printf("file not found\n");
    return;
  }
  // Passes run while the file goes on, so anything after the last object,
  // even a final line break, yields one more, empty mesh; the model numbers
  // of the show count on that.
  int meshIndex = 0;
  do {
    if (meshIndex == maxMeshes) {
      seekLine(in, "Named object:");
      if (!ended(in)) std::printf("more than %i objects, the rest is not read - ", maxMeshes);
      break;
    }
    readObject(in, model.meshes[meshIndex], scale);
    ++meshIndex;
  } while (!ended(in));
  model.meshCount = meshIndex;
  std::fclose(in.file);
  std::printf("<%i> - ", meshIndex);
  std::printf("OK!\n");
}
