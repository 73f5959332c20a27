// The models that vorexdata writes, read with the demo's own catalogue and
// mesh readers: the model numbers the timeline draws have their meshes, the
// texture numbers stay clear of the timeline's slots, every mesh is closed
// and wound outward, and each model is in view where its scene draws it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "assets/asc_reader.h"
#include "assets/catalogue.h"
#include "assets/model_store.h"
#include "assets/picture.h"
#include "data_test_helpers.h"
#include "support/support.h"

namespace {

testing_support::TempDir* folder = nullptr;
std::string catalogueLog;
std::vector<std::string> meshLogs;

class DataCatalogue : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder = new testing_support::TempDir();
    ASSERT_EQ(data_test::runTool(folder->path(), "models pictures"), 0) << "vorexdata failed";
    testing_support::ScopedChdir inFolder(folder->path());
    clearModels();
    catalogueLog = testing_support::captureStdout([] { readCatalogue(); });
    for (int i = 0; i < catalogueCount && i < maxModels; ++i) {
      meshLogs.push_back(testing_support::captureStdout([i] {
        readAscModel(catalogue[i].meshFile, models[i], 0.01f);
        centreModel(models[i]);
      }));
      models[i].posX = catalogue[i].posX;
      models[i].posY = catalogue[i].posY;
      models[i].posZ = catalogue[i].posZ;
    }
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
};

// What the timeline draws: model and mesh numbers.
const std::vector<std::pair<int, int>> drawnMeshes = {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
                                                      {5, 0}, {6, 0}, {7, 0}, {7, 1}, {7, 2}, {9, 0}};

bool textured(const Mesh& mesh) { return std::strlen(mesh.textureFile) >= 2; }

// Largest distance of a vertex from the model's origin, over the given meshes.
float radius(const Model& model, int firstMesh, int lastMesh) {
  float r = 0.0f;
  for (int k = firstMesh; k <= lastMesh && k < model.meshCount; ++k)
    for (int v = 0; v < model.meshes[k].vertexCount; ++v) {
      const MeshVertex& p = model.meshes[k].vertices[v];
      r = std::max(r, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    }
  return r;
}

// Whether a ball lies wholly inside the view of every scene's projection:
// 45 degrees high, 4:3, near 0.1, far 100; the eye at the origin looking down -z.
bool wholeInView(float x, float y, float z, float r) {
  const double a = 22.5 * M_PI / 180.0;
  const double b = std::atan(std::tan(a) * 4.0 / 3.0);
  const double depth = -z;
  if (depth - r < 0.1 || depth + r > 100.0) return false;
  if (std::fabs(y) * std::cos(a) - depth * std::sin(a) > -r) return false;
  if (std::fabs(x) * std::cos(b) - depth * std::sin(b) > -r) return false;
  return true;
}

bool centreInView(float x, float y, float z) {
  const double depth = -z;
  return depth > 0.1 && depth < 100.0 && std::fabs(y) < depth * std::tan(22.5 * M_PI / 180.0) &&
         std::fabs(x) < depth * std::tan(22.5 * M_PI / 180.0) * 4.0 / 3.0;
}

} // namespace

TEST_F(DataCatalogue, TheCatalogueAndEveryMeshFileReadCleanly) {
  EXPECT_EQ(catalogueLog.find("not found"), std::string::npos) << catalogueLog;
  EXPECT_EQ(catalogueLog.find("missing"), std::string::npos) << catalogueLog;
  EXPECT_EQ(catalogueLog.find("ignored"), std::string::npos) << catalogueLog;
  ASSERT_GE(catalogueCount, 10) << "the timeline draws models up to number 9";
  EXPECT_LE(catalogueCount, maxModels);
  ASSERT_EQ(static_cast<int>(meshLogs.size()), std::min(catalogueCount, maxModels));
  for (const std::string& log : meshLogs) {
    SCOPED_TRACE(log);
    EXPECT_EQ(log.rfind("Loading 3DS - ", 0), 0u);
    EXPECT_EQ(log.substr(log.size() - 4), "OK!\n");
    for (const char* bad : {"not found", "ERROR", "missing", "dropped", "not stored", "ends after", "cut to", "more than",
                            "taken as"})
      EXPECT_EQ(log.find(bad), std::string::npos) << bad;
  }
}

TEST_F(DataCatalogue, EveryMeshTheTimelineDrawsHasGeometry) {
  for (const auto& [model, mesh] : drawnMeshes) {
    SCOPED_TRACE("model " + std::to_string(model) + " mesh " + std::to_string(mesh));
    ASSERT_LT(mesh, models[model].meshCount);
    EXPECT_GE(models[model].meshes[mesh].vertexCount, 4);
    EXPECT_GE(models[model].meshes[mesh].faceCount, 4);
  }
}

// A mesh file that goes on after its last face line counts one more, empty
// mesh, which takes a texture number for nothing: each file must hold just
// its objects.
TEST_F(DataCatalogue, EachMeshFileCountsOneMeshPerObject) {
  for (int m = 0; m < catalogueCount && m < maxModels; ++m) {
    SCOPED_TRACE(catalogue[m].meshFile);
    const std::vector<std::uint8_t> bytes = data_test::readFile(folder->file(catalogue[m].meshFile));
    const std::string text(bytes.begin(), bytes.end());
    int objects = 0;
    for (size_t at = text.find("Named object:"); at != std::string::npos; at = text.find("Named object:", at + 1)) ++objects;
    EXPECT_GE(objects, 1);
    EXPECT_EQ(models[m].meshCount, objects);
    for (int k = 0; k < models[m].meshCount; ++k) EXPECT_GT(models[m].meshes[k].faceCount, 0) << "mesh " << k;
  }
}

// Model preparation numbers every counted mesh of slots 0 to 14 in order;
// the timeline later puts the clouds into slot 0, the words into 1 and its
// pictures into 15 and 16, so a textured mesh must not get those numbers.
TEST_F(DataCatalogue, TextureNumbersFitTheTableAndAvoidTheTimelinesSlots) {
  int number = 0;
  for (int m = 0; m < maxModels; ++m)
    for (int k = 0; k < models[m].meshCount; ++k, ++number) {
      const Mesh& mesh = models[m].meshes[k];
      if (!textured(mesh)) continue;
      SCOPED_TRACE(std::string(mesh.textureFile) + " numbered " + std::to_string(number));
      EXPECT_NE(number, cloudSlot);
      EXPECT_NE(number, wordSlot);
      EXPECT_NE(number, fountainASlot);
      EXPECT_NE(number, sceneSlot);
    }
  EXPECT_LE(number, textureSlotCount);
}

TEST_F(DataCatalogue, EveryMeshTextureIsA32BitPictureOfTextureSize) {
  int checked = 0;
  for (int m = 0; m < maxModels; ++m)
    for (int k = 0; k < models[m].meshCount; ++k) {
      const Mesh& mesh = models[m].meshes[k];
      if (!textured(mesh)) continue;
      SCOPED_TRACE(mesh.textureFile);
      const data_test::Tga t = data_test::readTga(folder->file(mesh.textureFile));
      EXPECT_TRUE(t.complete);
      EXPECT_EQ(t.imageType, 2);
      EXPECT_TRUE(data_test::powerOfTwo(t.width) && data_test::powerOfTwo(t.height));
      ++checked;
    }
  EXPECT_GE(checked, 7);
}

// Back faces are culled: every edge must be shared by exactly two faces that
// run it in opposite directions, and the faces must turn outward (counter-
// clockwise seen from outside gives a positive signed volume).
TEST_F(DataCatalogue, EveryMeshIsClosedAndWoundOutward) {
  for (int m = 0; m < maxModels; ++m)
    for (int k = 0; k < models[m].meshCount; ++k) {
      const Mesh& mesh = models[m].meshes[k];
      if (mesh.faceCount == 0) continue;
      SCOPED_TRACE("model " + std::to_string(m) + " mesh " + std::to_string(k));
      EXPECT_LE(mesh.vertexCount, maxVertices);
      EXPECT_LE(mesh.faceCount, maxFaces);
      std::map<std::pair<int, int>, int> edges;
      double volume = 0.0;
      for (int f = 0; f < mesh.faceCount; ++f) {
        const MeshFace& face = mesh.faces[f];
        const int corners[3] = {face.a, face.b, face.c};
        for (int c = 0; c < 3; ++c) {
          ASSERT_GE(corners[c], 0);
          ASSERT_LT(corners[c], mesh.vertexCount);
          ++edges[{corners[c], corners[(c + 1) % 3]}];
        }
        const MeshVertex& p = mesh.vertices[face.a];
        const MeshVertex& q = mesh.vertices[face.b];
        const MeshVertex& r = mesh.vertices[face.c];
        volume += p.x * (q.y * r.z - q.z * r.y) - p.y * (q.x * r.z - q.z * r.x) + p.z * (q.x * r.y - q.y * r.x);
      }
      int bad = 0;
      for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1) ++bad;
      }
      EXPECT_EQ(bad, 0) << "edges not shared by exactly two opposite faces";
      EXPECT_GT(volume, 0.0) << "wound inside out";
    }
}

struct ViewCase {
  const char* scene;
  std::vector<int> models;
  std::vector<float> cameraZ;
};

// The renderer puts a model at (camera x + x, y, camera z + z - 50); camera x
// is 0 in these scenes. Camera z: scene 3 ends at -20, scene 10 draws at
// random whole values from -40 to -11, scene 7 stops at 0, scene 8 stands at
// 30, scene 12 draws model 9 at 66.
TEST_F(DataCatalogue, EachModelIsWhollyInViewWhereItsSceneDrawsIt) {
  std::vector<float> scene10;
  for (int z = -40; z <= -11; ++z) scene10.push_back(static_cast<float>(z));
  const std::vector<ViewCase> cases = {{"title", {2, 3, 4, 5, 6}, {-20.0f}},
                                       {"plasma with models", {2, 3, 4, 5, 6}, scene10},
                                       {"greetings", {0}, {0.0f}},
                                       {"sunset", {1}, {30.0f}},
                                       {"wire frames and shaded model", {9}, {66.0f}}};
  for (const ViewCase& c : cases)
    for (int m : c.models)
      for (float cameraZ : c.cameraZ) {
        SCOPED_TRACE(std::string(c.scene) + ": model " + std::to_string(m) + " camera z " + std::to_string(cameraZ));
        const Model& model = models[m];
        EXPECT_TRUE(wholeInView(model.posX, model.posY, cameraZ + model.posZ - 50.0f, radius(model, 0, maxMeshes - 1)));
      }
}

TEST_F(DataCatalogue, TitleModelsStartWithTheirCentresOnTheScreen) {
  for (int m = 2; m <= 6; ++m) {
    SCOPED_TRACE(m);
    EXPECT_TRUE(centreInView(models[m].posX, models[m].posY, 5.0f + models[m].posZ - 50.0f));
  }
}

// After the plasma the lone wire frame of model 0's mesh 1 is drawn where the
// last frame with the models left the matrix: at model 6, camera z -40 to -11.
TEST_F(DataCatalogue, TheLoneWireFrameIsInViewAtTheLastTitleModelsPlace) {
  const float r = radius(models[0], 1, 1);
  for (int z = -40; z <= -11; ++z) {
    SCOPED_TRACE(z);
    EXPECT_TRUE(wholeInView(models[6].posX, models[6].posY, static_cast<float>(z) + models[6].posZ - 50.0f, r));
  }
}

// The three wire frames of model 7 are drawn around the eye: their lines must
// keep clear of the eye and stay within the far plane.
TEST_F(DataCatalogue, TheWireFramesAroundTheViewerKeepClearOfTheEye) {
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const Mesh& mesh = models[7].meshes[k];
    float nearest = 1e9f, farthest = 0.0f;
    for (int v = 0; v < mesh.vertexCount; ++v) {
      const MeshVertex& p = mesh.vertices[v];
      const float d = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
      nearest = std::min(nearest, d);
      farthest = std::max(farthest, d);
    }
    EXPECT_GT(nearest, 2.0f);
    EXPECT_LT(farthest, 99.0f);
  }
}
