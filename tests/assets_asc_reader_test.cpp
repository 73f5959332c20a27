// The ASC mesh reader: line rules, the counted meshes, log texts, and the
// clipping of files that do not fit the model store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asc_reader.h"
#include "support/support.h"

using testing_support::captureStdout;
using testing_support::TempDir;

namespace {

// One object as 3D Studio exports it, ending with its last face line
// without a line break.
std::string object(const std::string& name, int vertices, int faces) {
  // The name line comes out as Named object: "wood.tga" 0.2 0.1 0.1" with a quotation mark after
  // the tints too. The reader keeps the name's closing mark in the name.
  std::string text = "Named object: \"" + name + "\" 0.2 0.1 0.1\"\n";
  text += "Tri-mesh, Vertices: " + std::to_string(vertices) + "     Faces: " + std::to_string(faces) + "\n";
  text += "Vertex list:\n";
  // Vertex v is at X = v, Y = 2v, Z = 1. At scale 0.01, vertex 2 is read as 0.02, 0.04, 0.01.
  for (int v = 0; v < vertices; ++v)
    text += "Vertex " + std::to_string(v) + ":  X:" + std::to_string(v) + ".0     Y:" + std::to_string(2 * v) +
            ".0     Z:1.0\n";
  text += "Face list:\n";
  for (int f = 0; f < faces; ++f) {
    // Face f has corners f, f + 1 and f + 2, each modulo the vertex count, so every corner names a
    // vertex of the mesh. With 4 vertices, face 1 is 1, 2, 3.
    const int a = f % vertices, b = (f + 1) % vertices, c = (f + 2) % vertices;
    text += "Face " + std::to_string(f) + ":    A:" + std::to_string(a) + " B:" + std::to_string(b) +
            " C:" + std::to_string(c) + " AB:1 BC:1 CA:1\n";
    // A Smoothing line goes between faces but not after the last one: any line after the last face
    // makes the reader count one more mesh.
    if (f + 1 < faces) text += "Smoothing:  1\n";
  }
  text.pop_back(); // the last face line ends the file
  return text;
}

struct Read {
  std::string log;
  std::string name;
};

// Each text goes to a newly numbered file in one shared folder, so no name repeats within a run.
// The file's full path is returned with the log, because the log line contains it.
Read readInto(Model& model, const std::string& text, float scale = 0.01f) {
  static TempDir dir; // lives for the whole test program
  static int counter = 0;
  const std::string file = "m" + std::to_string(counter++) + ".asc";
  dir.write(file, text);
  Read result;
  result.name = dir.file(file);
  result.log = captureStdout([&] { readAscModel(result.name.c_str(), model, scale); });
  return result;
}

// Model slot 0, cleared, so whatever a test finds there came from the read alone.
Model& freshSlot() {
  clearModel(models[0]);
  return models[0];
}

} // namespace

TEST(AscReader, OneObjectReadsNameTintsVerticesAndFaces) {
  Model& model = freshSlot();
  const Read r = readInto(model, object("wood.tga", 3, 1));
  // The log line holds the path, the name word, the three tints at six decimals, the counts, and
  // then the mesh count in angle brackets.
  EXPECT_EQ(r.log, "Loading 3DS - " + r.name + " - wood.tga\",0.200000,0.100000,0.100000- <3 vertices,1 faces> - <1> - OK!\n");
  ASSERT_EQ(model.meshCount, 1);
  const Mesh& mesh = model.meshes[0];
  // The closing quotation mark joined to the name stays in it.
  EXPECT_STREQ(mesh.textureFile, "wood.tga\"");
  EXPECT_FLOAT_EQ(mesh.tintRed, 0.2f);
  EXPECT_FLOAT_EQ(mesh.tintGreen, 0.1f);
  EXPECT_FLOAT_EQ(mesh.tintBlue, 0.1f);
  EXPECT_EQ(mesh.vertexCount, 3);
  EXPECT_EQ(mesh.faceCount, 1);
  // X:2.0 times the scale 0.01 gives 0.02; Y:4.0 gives 0.04.
  EXPECT_FLOAT_EQ(mesh.vertices[2].x, 0.02f);
  EXPECT_FLOAT_EQ(mesh.vertices[2].y, 0.04f);
  EXPECT_FLOAT_EQ(mesh.vertices[2].z, 0.01f);
  EXPECT_EQ(mesh.faces[0].a, 0);
  EXPECT_EQ(mesh.faces[0].b, 1);
  EXPECT_EQ(mesh.faces[0].c, 2);
}

// Without a closing quotation mark the name word ends at the space, and the tints after it are
// still read.
TEST(AscReader, NameWordWithoutClosingQuote) {
  Model& model = freshSlot();
  readInto(model, "Named object: \"wood.tga 0.2 0.1 0.1\"\nTri-mesh, Vertices: 0 Faces: 0");
  EXPECT_STREQ(model.meshes[0].textureFile, "wood.tga");
  EXPECT_FLOAT_EQ(model.meshes[0].tintBlue, 0.1f);
}

TEST(AscReader, AnythingAfterTheLastObjectCountsOneMoreEmptyMesh) {
  struct Case {
    std::string text;
    int meshCount;
    bool lastEmpty;
  };
  // Each case gives the mesh count and whether the last mesh must be the empty one. With five
  // objects and a line break after the last, the store's five meshes are already full: no sixth is
  // counted and no "more than" message appears. An empty file still counts one empty mesh.
  const std::vector<Case> cases = {
      {object("a", 3, 1), 1, false},
      {object("a", 3, 1) + "\n", 2, true},
      {object("a", 3, 1) + "\nSome trailing line", 2, true},
      {object("a", 3, 1) + "\n" + object("b", 4, 2), 2, false},
      {object("a", 3, 1) + "\n" + object("b", 4, 2) + "\n", 3, true},
      {object("a", 3, 1) + "\n" + object("b", 3, 1) + "\n" + object("c", 3, 1) + "\n" + object("d", 3, 1) + "\n" +
           object("e", 3, 1) + "\n",
       5, false},
      {"", 1, true},
  };
  for (const Case& c : cases) {
    Model& model = freshSlot();
    const Read r = readInto(model, c.text);
    EXPECT_EQ(model.meshCount, c.meshCount) << c.text;
    // The count ends the log, as in "<2> - OK!".
    EXPECT_NE(r.log.find("<" + std::to_string(c.meshCount) + "> - OK!\n"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("more than"), std::string::npos) << r.log;
    // The extra mesh is empty in a fresh slot.
    const Mesh& last = model.meshes[c.meshCount - 1];
    if (c.lastEmpty) {
      EXPECT_EQ(last.vertexCount, 0);
      EXPECT_EQ(last.faceCount, 0);
      EXPECT_STREQ(last.textureFile, "");
    }
  }
}

TEST(AscReader, EmptyFileLogsOneEmptyMesh) {
  Model& model = freshSlot();
  const Read r = readInto(model, "");
  EXPECT_EQ(r.log, "Loading 3DS - " + r.name + " - <1> - OK!\n");
  EXPECT_EQ(model.meshCount, 1);
}

TEST(AscReader, SecondObjectFillsSecondMesh) {
  Model& model = freshSlot();
  readInto(model, object("first", 3, 1) + "\n" + object("second", 4, 2));
  ASSERT_EQ(model.meshCount, 2);
  EXPECT_STREQ(model.meshes[1].textureFile, "second\"");
  EXPECT_EQ(model.meshes[1].vertexCount, 4);
  EXPECT_EQ(model.meshes[1].faceCount, 2);
  EXPECT_EQ(model.meshes[1].faces[1].c, 3);
  EXPECT_FLOAT_EQ(model.meshes[1].vertices[3].y, 0.06f);
}

// The number after "Vertex" does not choose the slot: vertex 3 fills slot 0. Scaled by 0.01, X 100
// gives 1, Y -50 gives -0.5 and Z 0.5 gives 0.005.
TEST(AscReader, VertexLineTakesLabelledCoordinatesTimesScale) {
  Model& model = freshSlot();
  readInto(model, "Named object: \"v\nTri-mesh, Vertices: 1 Faces: 0\nVertex list:\n"
                  "Vertex 3:  X:100.0  Y:-50.0  Z:0.5  U:0.25 V:0.75\n");
  const MeshVertex& v = model.meshes[0].vertices[0];
  EXPECT_FLOAT_EQ(v.x, 1.0f);
  EXPECT_FLOAT_EQ(v.y, -0.5f);
  EXPECT_FLOAT_EQ(v.z, 0.005f);
  EXPECT_EQ(model.meshes[0].vertexCount, 1);
}

// Only A, B and C give corners. The AB, BC and CA flags do not count as corners.
TEST(AscReader, FaceLineTakesFirstAbcWordsOnly) {
  Model& model = freshSlot();
  readInto(model, "Named object: \"f\nTri-mesh, Vertices: 4 Faces: 1\nVertex list:\n"
                  "Vertex 0: X:0 Y:0 Z:0\nVertex 1: X:1 Y:0 Z:0\nVertex 2: X:0 Y:1 Z:0\nVertex 3: X:1 Y:1 Z:0\n"
                  "Face list:\nFace 0:    A:0 B:2 C:3 AB:1 BC:1 CA:0\n");
  ASSERT_EQ(model.meshes[0].faceCount, 1);
  EXPECT_EQ(model.meshes[0].faces[0].a, 0);
  EXPECT_EQ(model.meshes[0].faces[0].b, 2);
  EXPECT_EQ(model.meshes[0].faces[0].c, 3);
}

// A name line with nothing after the name gives zero tints and a note that all three were missing.
TEST(AscReader, CountsLineAndLogText) {
  Model& model = freshSlot();
  std::string text = "Named object: \"c\"\nTri-mesh, Vertices: 8     Faces: 12\nVertex list:\n";
  for (int v = 0; v < 8; ++v) text += "Vertex " + std::to_string(v) + ": X:1 Y:2 Z:3\n";
  text += "Face list:\n";
  for (int f = 0; f < 12; ++f) text += "Face " + std::to_string(f) + ": A:0 B:1 C:7\n";
  text.pop_back();
  const Read r = readInto(model, text);
  EXPECT_EQ(r.log, "Loading 3DS - " + r.name + " - c\",0.000000,0.000000,0.000000- 3 tint numbers missing, taken as 0 - "
                   "<8 vertices,12 faces> - <1> - OK!\n");
  EXPECT_EQ(model.meshes[0].vertexCount, 8);
  EXPECT_EQ(model.meshes[0].faceCount, 12);
}

// Lines that begin with neither "Vertex" nor "Face" are skipped, both before the object and inside
// its lists. The tints "1 2 3" make tintBlue 3.
TEST(AscReader, OtherLinesBetweenVerticesAndFacesAreSkipped) {
  Model& model = freshSlot();
  readInto(model, "Ambient light color: Red=0.3 Green=0.3 Blue=0.3\n"
                  "Named object: \"m\" 1 2 3\nTri-mesh, Vertices: 3 Faces: 2\nVertex list:\n"
                  "Vertex 0: X:1 Y:0 Z:0\nMapped\nVertex 1: X:2 Y:0 Z:0\nMaterial:\"x\"\nVertex 2: X:3 Y:0 Z:0\n"
                  "Face list:\nFace 0: A:0 B:1 C:2\nMaterial:\"WOOD\"\nSmoothing: 1\nFace 1: A:2 B:1 C:0\n"
                  "Smoothing: 1");
  const Mesh& mesh = model.meshes[0];
  // The smoothing line after the last face makes the file go on: one more,
  // empty mesh.
  EXPECT_EQ(model.meshCount, 2);
  EXPECT_EQ(mesh.vertexCount, 3);
  EXPECT_FLOAT_EQ(mesh.vertices[1].x, 0.02f);
  EXPECT_FLOAT_EQ(mesh.vertices[2].x, 0.03f);
  EXPECT_EQ(mesh.faceCount, 2);
  EXPECT_EQ(mesh.faces[1].a, 2);
  EXPECT_FLOAT_EQ(mesh.tintBlue, 3.0f);
}

TEST(AscReader, LongLinesAreReadInPieces) {
  // A vertex line of more than 179 characters: the rest is read as another
  // line, which does not begin with "Vertex " and so does not count.
  Model& model = freshSlot();
  // 200 characters of padding put this vertex line well past 179 characters.
  const std::string pad(200, 'p');
  readInto(model, "Named object: \"m\nTri-mesh, Vertices: 2 Faces: 0\nVertex list:\n"
                  "Vertex 0: X:1 Y:2 Z:3 " + pad + "\nVertex 1: X:4 Y:5 Z:6\n");
  EXPECT_EQ(model.meshes[0].vertexCount, 2);
  EXPECT_FLOAT_EQ(model.meshes[0].vertices[1].x, 0.04f);
}

// A file that cannot be opened leaves the slot as it was; the counts set by hand here must
// survive.
TEST(AscReader, MissingFileLeavesSlotUnchanged) {
  Model& model = freshSlot();
  model.meshCount = 3;
  model.meshes[0].vertexCount = 7;
  const std::string log = captureStdout([&] { readAscModel("/nonexistent/none.asc", model, 0.01f); });
  EXPECT_EQ(log, "Loading 3DS - /nonexistent/none.asc - file not found\n");
  EXPECT_EQ(model.meshCount, 3);
  EXPECT_EQ(model.meshes[0].vertexCount, 7);
}

// A null name writes no log at all and leaves the slot empty.
TEST(AscReader, NullNameDoesNothing) {
  Model& model = freshSlot();
  const std::string log = captureStdout([&] { readAscModel(nullptr, model, 0.01f); });
  EXPECT_EQ(log, "");
  EXPECT_EQ(model.meshCount, 0);
}

// When the name is missing, "ERROR reading ASC line" takes its place in the log, and the tints are
// 0.
TEST(AscReader, ObjectLineWithoutName) {
  Model& model = freshSlot();
  const Read r = readInto(model, "Named object:\nTri-mesh, Vertices: 0 Faces: 0");
  EXPECT_EQ(r.log, "Loading 3DS - " + r.name + " - ERROR reading ASC line,0.000000,0.000000,0.000000- <1> - OK!\n");
}

TEST(AscReader, FolderIsNotAFile) {
  // Only regular files are read: a folder, whose every read would fail, is
  // taken as a file that cannot be opened.
  TempDir dir;
  Model& model = freshSlot();
  const std::string log = captureStdout([&] { readAscModel(dir.path().c_str(), model, 0.01f); });
  EXPECT_EQ(log, "Loading 3DS - " + dir.path() + " - file not found\n");
  EXPECT_EQ(model.meshCount, 0);
}

// Files that do not fit the store or lack parts: what is kept, and the log.
struct FaultCase {
  // The case's name, which also becomes the test's name.
  const char* label;
  std::string text;
  // What mesh 0 must keep: its vertex count, then its face count.
  int vertexCount;
  int faceCount;
  // Pieces the single log line must contain. Each is looked for on its own, so their order is not
  // checked.
  std::vector<std::string> logTexts;
};

class AscReaderFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AscReaderFault, KeepsOnlyWhatFitsAndSaysSo) {
  const FaultCase& c = GetParam();
  Model& model = freshSlot();
  const Read r = readInto(model, c.text);
  // The log must begin with "Loading 3DS - ".
  EXPECT_EQ(r.log.rfind("Loading 3DS - ", 0), 0u);
  // Only one newline, and it is the last character: the whole report is one line.
  EXPECT_EQ(r.log.find('\n'), r.log.size() - 1) << "one log line: " << r.log;
  for (const std::string& text : c.logTexts) EXPECT_NE(r.log.find(text), std::string::npos) << r.log;
  ASSERT_GE(model.meshCount, 1);
  const Mesh& mesh = model.meshes[0];
  EXPECT_EQ(mesh.vertexCount, c.vertexCount);
  EXPECT_EQ(mesh.faceCount, c.faceCount);
  // The property the renderer relies on: every kept face names vertices of
  // its mesh.
  for (int m = 0; m < model.meshCount; ++m) {
    // Every mesh, not just the first, must stay within the store and have only faces whose corners
    // are among its kept vertices.
    const Mesh& each = model.meshes[m];
    ASSERT_LE(each.vertexCount, maxVertices);
    ASSERT_LE(each.faceCount, maxFaces);
    for (int f = 0; f < each.faceCount; ++f) {
      for (int corner : {each.faces[f].a, each.faces[f].b, each.faces[f].c}) {
        ASSERT_GE(corner, 0);
        ASSERT_LT(corner, each.vertexCount);
      }
    }
  }
}

// Tints 1 1 1 are all present, so no tint message joins a fault case's log.
std::string header(const std::string& counts) { return "Named object: \"m\" 1 1 1\n" + counts + "\nVertex list:\n"; }

// Every vertex is at (1, 2, 3), so only the counts matter.
std::string vertexLines(int count) {
  std::string text;
  for (int v = 0; v < count; ++v) text += "Vertex " + std::to_string(v) + ": X:1 Y:2 Z:3\n";
  return text;
}

// Every face gets the same corners, so in tooManyFaces all 5003 name 0, 1, 2 and only the limit
// cuts them.
std::string faceLines(int count, int a, int b, int c) {
  std::string text;
  for (int f = 0; f < count; ++f)
    text += "Face " + std::to_string(f) + ": A:" + std::to_string(a) + " B:" + std::to_string(b) + " C:" +
            std::to_string(c) + "\n";
  return text;
}

// In tooManyVertices, 5000 of 5002 vertices are kept, so the face naming vertex 5001 is dropped.
// hugeCounts reports both counts as 1000000000; its face lines come while the reader still waits
// for vertices, so no face is kept. In cornerOutside, corners 3, -1 and 2147483647 are outside 3
// vertices: 3 dropped, 1 kept. In vertexWithoutCoordinates, 7 numbers are missing: Z of vertex 0,
// all three of vertex 1 (1e999 is out of range), and all three of vertex 2.
INSTANTIATE_TEST_SUITE_P(
    Faults, AscReaderFault,
    ::testing::Values(
        FaultCase{"tooManyVertices",
                  header("Tri-mesh, Vertices: 5002 Faces: 2") + vertexLines(5002) + "Face list:\n" +
                      faceLines(1, 0, 1, 2) + faceLines(1, 0, 5001, 2),
                  5000, 1,
                  {"<5002 vertices,2 faces> - ", "vertices above 5000 not stored - ",
                   "1 faces dropped: corner missing or not a vertex of the mesh - "}},
        FaultCase{"tooManyFaces",
                  header("Tri-mesh, Vertices: 3 Faces: 5003") + vertexLines(3) + "Face list:\n" +
                      faceLines(5003, 0, 1, 2),
                  3, 5000, {"faces above 5000 not stored - "}},
        FaultCase{"hugeCounts", header("Tri-mesh, Vertices: 1e300 Faces: 99999999999") + vertexLines(4) +
                                    "Face list:\n" + faceLines(2, 0, 1, 2),
                  4, 0,
                  {"<1000000000 vertices,1000000000 faces> - ", "vertices above 5000 not stored - ",
                   "faces above 5000 not stored - ", "file ends after 4 of 1000000000 vertices - ",
                   "file ends after 0 of 1000000000 faces - "}},
        FaultCase{"negativeCounts", header("Tri-mesh, Vertices: -3 Faces: -7") + vertexLines(3) + "Face list:\n" +
                                        faceLines(1, 0, 1, 2),
                  0, 0, {"negative vertex count taken as 0 - ", "negative face count taken as 0 - "}},
        FaultCase{"countsWithoutLabels", header("Tri-mesh, 3 4") + vertexLines(3),
                  0, 0, {"vertex count missing, taken as 0 - ", "face count missing, taken as 0 - "}},
        FaultCase{"labelWithoutNumber", header("Tri-mesh, Vertices: x Faces:") + vertexLines(3),
                  0, 0, {"vertex count missing, taken as 0 - ", "face count missing, taken as 0 - "}},
        FaultCase{"cornerOutside", header("Tri-mesh, Vertices: 3 Faces: 4") + vertexLines(3) + "Face list:\n" +
                                       faceLines(1, 0, 1, 3) + faceLines(1, -1, 1, 2) + faceLines(1, 2, 1, 0) +
                                       faceLines(1, 0, 1, 2147483647),
                  3, 1, {"3 faces dropped: corner missing or not a vertex of the mesh - "}},
        FaultCase{"cornerMissing", header("Tri-mesh, Vertices: 3 Faces: 3") + vertexLines(3) +
                                       "Face list:\nFace 0: A:0 B:1\nFace 1: A:0 B:1 C:x\nFace 2: A:0 B:1 C:2.7\n",
                  3, 1, {"2 faces dropped: corner missing or not a vertex of the mesh - "}},
        FaultCase{"facesWithoutVertices", header("Tri-mesh, Vertices: 0 Faces: 2") + "Face list:\n" +
                                              faceLines(2, 0, 0, 0),
                  0, 0, {"2 faces dropped"}},
        FaultCase{"endsInsideVertexList", header("Tri-mesh, Vertices: 6 Faces: 2") + vertexLines(4),
                  4, 0, {"<6 vertices,2 faces> - ", "file ends after 4 of 6 vertices - ", "file ends after 0 of 2 faces - "}},
        FaultCase{"endsInsideFaceList", header("Tri-mesh, Vertices: 3 Faces: 5") + vertexLines(3) + "Face list:\n" +
                                            faceLines(2, 0, 1, 2),
                  3, 2, {"file ends after 2 of 5 faces - "}},
        FaultCase{"endsAfterCounts", "Named object: \"m\" 1 1 1\nTri-mesh, Vertices: 3 Faces: 1\n",
                  0, 0, {"file ends after 0 of 3 vertices - ", "file ends after 0 of 1 faces - "}},
        FaultCase{"vertexWithoutCoordinates",
                  header("Tri-mesh, Vertices: 3 Faces: 0") + "Vertex 0: X:1 Y:2\nVertex 1: X Y:1e999 Z:\nVertex 2:\n",
                  3, 0, {"7 vertex numbers missing or bad, taken as 0 - "}},
        FaultCase{"vertexWithoutWords", header("Tri-mesh, Vertices: 1 Faces: 0") + "Vertex \n", 1, 0,
                  {"ERROR reading ASC line"}},
        FaultCase{"longName", "Named object: \"abcdefghijklmnopqrstuvwxyz\" 0 0 0\nTri-mesh, Vertices: 0 Faces: 0",
                  0, 0, {"abcdefghijklmno,", "name cut to 15 characters - "}},
        FaultCase{"missingTints", "Named object: \"m\" 0.5\nTri-mesh, Vertices: 0 Faces: 0", 0, 0,
                  {"m\",0.500000,0.000000,0.000000- ", "2 tint numbers missing, taken as 0 - "}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.label); });

// Seven objects: only five are read, so meshes[4] holds o4.
TEST(AscReader, SixthObjectIsNotRead) {
  Model& model = freshSlot();
  std::string text;
  for (int i = 0; i < 7; ++i) text += object("o" + std::to_string(i), 3, 1) + "\n";
  // The slot after the model's five meshes is the next model slot: it must
  // stay untouched.
  clearModel(models[1]);
  models[1].meshes[0].vertexCount = 0;
  const Read r = readInto(model, text);
  EXPECT_EQ(model.meshCount, maxMeshes);
  EXPECT_STREQ(model.meshes[4].textureFile, "o4\"");
  EXPECT_NE(r.log.find("more than 5 objects, the rest is not read - <5> - OK!\n"), std::string::npos) << r.log;
  // The read must not spill into models[1], the slot after this model's five meshes.
  EXPECT_EQ(models[1].meshCount, 0);
  EXPECT_EQ(models[1].meshes[0].vertexCount, 0);
  EXPECT_STREQ(models[1].meshes[0].textureFile, "");
}

// Green is set to 9 beforehand. "nonsense" is not a number, so green and blue must come out 0, not
// what the slot held.
TEST(AscReader, MissingTintsAreZeroEvenInAUsedSlot) {
  Model& model = freshSlot();
  model.meshes[0].tintGreen = 9.0f;
  readInto(model, "Named object: \"m\" 0.5 nonsense\nTri-mesh, Vertices: 0 Faces: 0");
  EXPECT_FLOAT_EQ(model.meshes[0].tintRed, 0.5f);
  EXPECT_FLOAT_EQ(model.meshes[0].tintGreen, 0.0f);
  EXPECT_FLOAT_EQ(model.meshes[0].tintBlue, 0.0f);
}
