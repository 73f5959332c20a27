// Texture uploads and the model preparation, on a real GL context.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "assets/picture.h"
#include "support/support.h"

using testing_support::captureStdout;
using testing_support::ensureGlWindow;
using testing_support::makeTga;
using testing_support::ScopedChdir;
using testing_support::TempDir;

namespace {

struct TextureImage {
  int width = -1;
  int height = -1;
  int internalFormat = 0;
  std::vector<std::uint8_t> rgba;
};

TextureImage readTexture(GLuint name) {
  TextureImage image;
  glBindTexture(GL_TEXTURE_2D, name);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &image.width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &image.height);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &image.internalFormat);
  if (image.width > 0 && image.height > 0) {
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  }
  return image;
}

// A one-triangle object; texture is the name word (without the opening
// quotation mark).
std::string triangle(const std::string& texture, int x) {
  const std::string n = std::to_string(x);
  return "Named object: \"" + texture + " 0 0 0\nTri-mesh, Vertices: 3 Faces: 1\nVertex list:\n"
         "Vertex 0: X:" + n + " Y:0 Z:0\nVertex 1: X:" + std::to_string(x + 100) + " Y:0 Z:0\n"
         "Vertex 2: X:" + n + " Y:300 Z:0\nFace list:\nFace 0: A:0 B:1 C:2";
}

struct Built {
  std::string log;
};

Built build(const TempDir& dir) {
  ScopedChdir here(dir.path());
  clearModels();
  Built built;
  built.log = captureStdout([] {
    readCatalogue();
    buildModels();
  });
  return built;
}

std::string afterCatalogue(const std::string& log) {
  // The catalogue's own lines end where the first mesh file line starts.
  const std::size_t at = log.find("Loading 3DS");
  return at == std::string::npos ? log.substr(log.rfind("OK!\n") + 4) : log.substr(at);
}

} // namespace

TEST(UploadTexture, ThirtyTwoBitPictureWithNearestFiltering) {
  ensureGlWindow();
  GLuint slot = 0;
  const std::vector<std::uint8_t> pixels = {0x30, 0x20, 0x10, 0x40, 0x70, 0x60, 0x50, 0x80};
  uploadTexture(&slot, 2, 1, 32, pixels.data());
  ASSERT_NE(slot, 0u);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), slot);
  GLint minFilter = 0, magFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
  EXPECT_EQ(minFilter, GL_NEAREST);
  EXPECT_EQ(magFilter, GL_NEAREST);
  const TextureImage image = readTexture(slot);
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 1);
  EXPECT_EQ(image.rgba, pixels);
  glDeleteTextures(1, &slot);
}

// A picture wider than the GL takes is refused: the log says so (once, with
// its size and the error), no error is left for later drawing to meet, and
// the slot takes the next picture as usual. An accepted one says nothing.
TEST(UploadTexture, APictureTheGlRefusesIsNamedInTheLog) {
  ensureGlWindow();
  while (glGetError() != GL_NO_ERROR) {
  }
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  ASSERT_GT(largest, 0);
  struct Case {
    int width;
    int height;
    std::string log;
  };
  const int tooWide = largest + 1;
  const Case cases[] = {
      {2, 1, ""},
      {tooWide, 1, "Texture " + std::to_string(tooWide) + "x1x32 refused - GL error 0x0501 - drawn untextured\n"},
      {1, tooWide, "Texture 1x" + std::to_string(tooWide) + "x32 refused - GL error 0x0501 - drawn untextured\n"},
      {1, 1, ""},
  };
  GLuint slot = 0;
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width) * c.height * 4, 0x7f);
    const std::string log = captureStdout([&] { uploadTexture(&slot, c.width, c.height, 32, pixels.data()); });
    EXPECT_EQ(log, c.log) << c.width << "x" << c.height;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.width << "x" << c.height;
    EXPECT_NE(slot, 0u);
    const bool refused = !c.log.empty();
    EXPECT_EQ(readTexture(slot).width, refused ? 0 : c.width) << c.width << "x" << c.height;
  }
  glDeleteTextures(1, &slot);
}

TEST(UploadTexture, ReplacesTheSlotsTexture) {
  ensureGlWindow();
  GLuint slot = 0;
  const std::vector<std::uint8_t> first = {1, 2, 3, 4};
  const std::vector<std::uint8_t> second = {9, 8, 7, 6, 5, 4, 3, 2};
  uploadTexture(&slot, 1, 1, 32, first.data());
  const GLuint firstName = slot;
  uploadTexture(&slot, 2, 1, 32, second.data());
  if (slot != firstName) {
    EXPECT_FALSE(glIsTexture(firstName));
  }
  EXPECT_EQ(readTexture(slot).rgba, second);
  glDeleteTextures(1, &slot);
}

TEST(UploadTexture, TwentyFourBitPictureIsReadAsThreeBytesPerPixel) {
  ensureGlWindow();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  GLuint slot = 0;
  // 3 x 2 pixels, rows of 9 bytes: no padding between them.
  const std::vector<std::uint8_t> pixels = {10, 11, 12, 20, 21, 22, 30, 31, 32, 40, 41, 42, 50, 51, 52, 60, 61, 62};
  uploadTexture(&slot, 3, 2, 24, pixels.data());
  const TextureImage image = readTexture(slot);
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  std::vector<std::uint8_t> expected;
  for (std::size_t i = 0; i < pixels.size(); i += 3) expected.insert(expected.end(), {pixels[i], pixels[i + 1], pixels[i + 2], 255});
  EXPECT_EQ(image.rgba, expected);
  GLint alignment = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  EXPECT_EQ(alignment, 4); // given back as found
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDeleteTextures(1, &slot);
}

TEST(UploadTexture, OtherDepthsAndEmptyRecordsGiveTexturesWithoutContent) {
  ensureGlWindow();
  GLuint slot = 0;
  // Two bytes for a 2 x 2 picture of 16-bit depth: nothing may be read.
  const std::vector<std::uint8_t> tiny = {1, 2};
  uploadTexture(&slot, 2, 2, 16, tiny.data());
  EXPECT_NE(slot, 0u);
  EXPECT_EQ(readTexture(slot).width, 2);
  const Picture empty;
  uploadTexture(&slot, empty.width, empty.height, empty.bitsPerPixel, empty.pixels);
  EXPECT_NE(slot, 0u);
  EXPECT_EQ(readTexture(slot).width, 0);
  glDeleteTextures(1, &slot);
}

// A file with a side of 0 reads as a picture of no bytes; uploading it, as
// a record or as the reader's buffer, reads nothing and gives that size.
TEST(UploadTexture, PictureWithASideOfZeroGivesAnEmptyTexture) {
  ensureGlWindow();
  TempDir dir;
  dir.write("flat.tga", makeTga(0, 4, 32, {}));
  const std::string name = dir.file("flat.tga");
  Picture picture;
  std::int16_t width = -1, height = -1;
  std::int8_t bits = 0;
  std::uint8_t* pixels = nullptr;
  captureStdout([&] {
    loadPicture(picture, name.c_str());
    pixels = readPicturePixels(name.c_str(), width, height, bits);
  });
  ASSERT_NE(picture.pixels, nullptr);
  ASSERT_NE(pixels, nullptr);
  GLuint slot = 0;
  uploadTexture(&slot, picture.width, picture.height, picture.bitsPerPixel, picture.pixels);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(readTexture(slot).width, 0);
  uploadTexture(&slot, width, height, bits, pixels);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(readTexture(slot).width, 0);
  EXPECT_EQ(readTexture(slot).height, 4);
  glDeleteTextures(1, &slot);
  delete[] pixels;
}

TEST(BuildModels, TexturesAreNumberedOverEveryCountedMesh) {
  ensureGlWindow();
  TempDir dir;
  dir.write("data.txt", "s.txt");
  dir.write("s.txt", "a.asc x 0 0 0 10 -25 300\nb.asc x 0 0 0 0 0 0");
  // Each file goes on after its object: two counted meshes each.
  dir.write("a.asc", triangle("red.tga", 100) + "\n");
  dir.write("b.asc", triangle("blue.tga", 400) + "\n");
  dir.write("red.tga", makeTga(1, 1, 32, {0, 0, 255, 255}));
  dir.write("blue.tga", makeTga(3, 1, 24, {255, 0, 0, 255, 0, 0, 250, 0, 0}));
  const Built built = build(dir);

  EXPECT_EQ(afterCatalogue(built.log),
            "Loading 3DS - a.asc - red.tga,0.000000,0.000000,0.000000- <3 vertices,1 faces> - <2> - OK!\n"
            "Loading 3DS - b.asc - blue.tga,0.000000,0.000000,0.000000- <3 vertices,1 faces> - <2> - OK!\n"
            "Loading TGA - red.tga - 1x1x32 - OK!\n"
            "Loading TGA - blue.tga - 3x1x24 - OK!\n"
            "Building normals...\n");
  EXPECT_EQ(models[0].meshes[0].textureSlot, 0);
  EXPECT_EQ(models[0].meshes[1].textureSlot, -1);
  EXPECT_EQ(models[1].meshes[0].textureSlot, 2);
  EXPECT_EQ(models[1].meshes[1].textureSlot, -1);

  const TextureImage red = readTexture(textureNames[0]);
  EXPECT_EQ(red.rgba, (std::vector<std::uint8_t>{255, 0, 0, 255}));
  const TextureImage blue = readTexture(textureNames[2]);
  EXPECT_EQ(blue.width, 3);
  EXPECT_EQ(blue.rgba, (std::vector<std::uint8_t>{0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 250, 255}));

  // Positions from the catalogue, tenths; unfilled slots stay at 0.
  EXPECT_FLOAT_EQ(models[0].posX, 1.0f);
  EXPECT_FLOAT_EQ(models[0].posY, -2.5f);
  EXPECT_FLOAT_EQ(models[0].posZ, 30.0f);
  for (int j = 1; j < maxModels; ++j) {
    EXPECT_EQ(models[j].posX, 0.0f);
    EXPECT_EQ(models[j].posZ, 0.0f);
  }
  for (int j = 2; j < maxModels; ++j) EXPECT_EQ(models[j].meshCount, 0);

  // Centred on the mean vertex, and shaded: the triangle in z = 0 seen
  // counter-clockwise from +z has the normal (0, 0, -1).
  const Mesh& mesh = models[1].meshes[0];
  EXPECT_NEAR(mesh.vertices[0].x + mesh.vertices[1].x + mesh.vertices[2].x, 0.0f, 1e-5f);
  EXPECT_NEAR(mesh.vertices[0].y + mesh.vertices[1].y + mesh.vertices[2].y, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(mesh.vertices[1].x - mesh.vertices[0].x, 1.0f);
  EXPECT_FLOAT_EQ(mesh.faces[0].nz, -1.0f);
  EXPECT_FLOAT_EQ(mesh.vertices[2].nz, -1.0f);
}

TEST(BuildModels, OneCharacterNameIsUntexturedButTakesItsNumber) {
  ensureGlWindow();
  TempDir dir;
  dir.write("data.txt", "s.txt");
  dir.write("s.txt", "a.asc x 0 0 0 0 0 0\nb.asc x 0 0 0 0 0 0");
  dir.write("a.asc", triangle("x", 0) + "\n" + triangle("none.tga", 0));
  dir.write("b.asc", triangle("red.tga", 0));
  dir.write("red.tga", makeTga(1, 1, 32, {0, 0, 255, 255}));
  const Built built = build(dir);
  EXPECT_EQ(models[0].meshCount, 2);
  EXPECT_EQ(models[0].meshes[0].textureSlot, -1);
  // A missing picture still gets its number and an empty texture.
  EXPECT_EQ(models[0].meshes[1].textureSlot, 1);
  EXPECT_NE(built.log.find("Loading TGA - none.tga - file not found\n"), std::string::npos) << built.log;
  EXPECT_NE(textureNames[1], 0u);
  EXPECT_EQ(readTexture(textureNames[1]).width, 0);
  EXPECT_EQ(models[1].meshes[0].textureSlot, 2);
  EXPECT_EQ(readTexture(textureNames[2]).rgba, (std::vector<std::uint8_t>{255, 0, 0, 255}));
}

TEST(BuildModels, MeshesBeyondTheTextureSlotsAreDrawnUntextured) {
  ensureGlWindow();
  TempDir dir;
  dir.write("data.txt", "s.txt");
  std::string script;
  for (int i = 0; i < 6; ++i) script += "five.asc x 0 0 0 0 0 0\n";
  script.pop_back();
  dir.write("s.txt", script);
  std::string five;
  for (int k = 0; k < 5; ++k) five += triangle("red.tga", 0) + (k < 4 ? "\n" : "");
  dir.write("five.asc", five);
  dir.write("red.tga", makeTga(1, 1, 32, {0, 0, 255, 255}));
  textureNames.fill(0);
  const Built built = build(dir);
  int number = 0;
  for (int j = 0; j < 6; ++j) {
    ASSERT_EQ(models[j].meshCount, 5);
    for (int k = 0; k < 5; ++k, ++number) {
      EXPECT_EQ(models[j].meshes[k].textureSlot, number < textureSlotCount ? number : -1) << j << " " << k;
    }
  }
  for (GLuint name : textureNames) EXPECT_NE(name, 0u);
  std::size_t refusals = 0;
  for (std::size_t at = 0; (at = built.log.find("Skipping TGA - red.tga - refused: all 26 texture slots taken, mesh drawn untextured\n", at)) != std::string::npos; ++at)
    ++refusals;
  EXPECT_EQ(refusals, 4u);
}

TEST(BuildModels, EntriesBeyondFifteenModelsAreNotBuilt) {
  ensureGlWindow();
  TempDir dir;
  dir.write("data.txt", "s.txt");
  std::string script;
  for (int i = 0; i < 17; ++i) script += "m" + std::to_string(i) + ".asc x 0 0 0 " + std::to_string(i) + " 0 0\n";
  script.pop_back();
  dir.write("s.txt", script);
  dir.write("m14.asc", triangle("y", 0));
  const Built built = build(dir);
  EXPECT_NE(built.log.find("Loading 3DS - m14.asc - "), std::string::npos);
  EXPECT_EQ(built.log.find("Loading 3DS - m15.asc"), std::string::npos);
  EXPECT_NE(built.log.find("Skipping 3DS - m15.asc - refused: only 15 model slots\n"
                           "Skipping 3DS - m16.asc - refused: only 15 model slots\n"),
            std::string::npos)
      << built.log;
  EXPECT_EQ(models[14].meshCount, 1);
  EXPECT_FLOAT_EQ(models[14].posX, 1.4f);
}

TEST(BuildModels, MissingDataFileLeavesEverySlotEmpty) {
  ensureGlWindow();
  TempDir dir;
  const Built built = build(dir);
  EXPECT_EQ(built.log, "Loading DATA.TXT - file not found\nBuilding normals...\n");
  for (const Model& model : models) {
    EXPECT_EQ(model.meshCount, 0);
    EXPECT_EQ(model.posX, 0.0f);
  }
}

// ---- The picture look: finer pictures, switching, the plasma's hold ------

namespace {

// A kept picture of one colour with a finer version four times its size in
// another, both read from files as the show reads them.
struct KeptPicture {
  Picture picture;
  bool finerRead = false;
};

std::vector<std::uint8_t> solid(int width, int height, std::uint8_t blue) {
  std::vector<std::uint8_t> bgra;
  for (int i = 0; i < width * height; ++i) bgra.insert(bgra.end(), {blue, 20, 30, 255});
  return bgra;
}

void readKept(KeptPicture& kept, const TempDir& dir) {
  dir.write("kept.tga", makeTga(8, 4, 32, solid(8, 4, 100)));
  mkdir(dir.file("x4").c_str(), 0755);
  dir.write("x4/kept.tga", makeTga(32, 16, 32, solid(32, 16, 200)));
  ScopedChdir here(dir.path());
  captureStdout([&] {
    loadPicture(kept.picture, "kept.tga");
    kept.finerRead = loadFinerPicture(kept.picture, "kept.tga");
  });
}

GLint filterOf(GLuint name, GLenum which) {
  GLint filter = 0;
  glBindTexture(GL_TEXTURE_2D, name);
  glGetTexParameteriv(GL_TEXTURE_2D, which, &filter);
  return filter;
}

class PictureLookTest : public ::testing::Test {
protected:
  void SetUp() override {
    ensureGlWindow();
    choosePictureLook(PictureLook{});
  }
  // The slot forgets the test's picture (a kept picture must outlive its
  // upload, as the program's do) before the look is chosen again.
  void TearDown() override {
    const std::uint8_t pixel[4] = {0, 0, 0, 255};
    uploadTexture(&textureNames[sceneSlot], 1, 1, 32, pixel);
    choosePictureLook(PictureLook{});
  }
};

} // namespace

TEST_F(PictureLookTest, FinerPictureIsUploadedInTheSmoothLookAndTheOriginalOtherwise) {
  TempDir dir;
  KeptPicture kept;
  readKept(kept, dir);
  ASSERT_TRUE(kept.finerRead);
  ASSERT_NE(kept.picture.finer, nullptr);

  constexpr int slot = sceneSlot;
  uploadPicture(slot, kept.picture);
  TextureImage image = readTexture(textureNames[slot]);
  EXPECT_EQ(image.width, 8);
  EXPECT_EQ(image.rgba[2], 100);
  EXPECT_EQ(filterOf(textureNames[slot], GL_TEXTURE_MIN_FILTER), GL_NEAREST);

  // Switched while shown: the slot follows at once, with smooth filters and
  // its smaller levels built.
  PictureLook smooth;
  smooth.smooth = true;
  choosePictureLook(smooth);
  image = readTexture(textureNames[slot]);
  EXPECT_EQ(image.width, 32);
  EXPECT_EQ(image.height, 16);
  EXPECT_EQ(image.rgba[2], 200);
  EXPECT_EQ(filterOf(textureNames[slot], GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
  EXPECT_EQ(filterOf(textureNames[slot], GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, textureNames[slot]);
  GLint smallest = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 4, GL_TEXTURE_WIDTH, &smallest);
  EXPECT_EQ(smallest, 2); // 32 -> 16 -> 8 -> 4 -> 2

  // And back.
  choosePictureLook(PictureLook{});
  image = readTexture(textureNames[slot]);
  EXPECT_EQ(image.width, 8);
  EXPECT_EQ(image.rgba[2], 100);
  EXPECT_EQ(filterOf(textureNames[slot], GL_TEXTURE_MAG_FILTER), GL_NEAREST);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The plasma writes into the scene slot at the original picture's size: a
// held slot keeps that size in the smooth look, also when the look is chosen
// again, until a new picture is uploaded into it.
TEST_F(PictureLookTest, HeldSlotKeepsTheOriginalSizeUntilTheNextUpload) {
  TempDir dir;
  KeptPicture kept;
  readKept(kept, dir);
  PictureLook smooth;
  smooth.smooth = true;
  choosePictureLook(smooth);
  constexpr int slot = sceneSlot;
  uploadPicture(slot, kept.picture);
  EXPECT_EQ(readTexture(textureNames[slot]).width, 32);

  holdOriginalSize(slot);
  EXPECT_EQ(readTexture(textureNames[slot]).width, 8);
  glBindTexture(GL_TEXTURE_2D, textureNames[slot]);
  EXPECT_TRUE(boundTextureHolds(8, 4));
  EXPECT_FALSE(boundTextureHolds(32, 16));
  choosePictureLook(smooth);
  EXPECT_EQ(readTexture(textureNames[slot]).width, 8);

  uploadPicture(slot, kept.picture);
  EXPECT_EQ(readTexture(textureNames[slot]).width, 32);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A data set without the larger pictures is a whole one: nothing is read,
// nothing logged, and the original is uploaded in the smooth look.
TEST_F(PictureLookTest, MissingFinerPictureIsQuietAndTheOriginalServes) {
  TempDir dir;
  dir.write("alone.tga", makeTga(8, 4, 32, solid(8, 4, 100)));
  ScopedChdir here(dir.path());
  Picture picture;
  bool read = true;
  captureStdout([&] { loadPicture(picture, "alone.tga"); });
  const std::string log = captureStdout([&] { read = loadFinerPicture(picture, "alone.tga"); });
  EXPECT_FALSE(read);
  EXPECT_EQ(log, "");
  EXPECT_EQ(picture.finer, nullptr);
  PictureLook smooth;
  smooth.smooth = true;
  choosePictureLook(smooth);
  uploadPicture(sceneSlot, picture);
  EXPECT_EQ(readTexture(textureNames[sceneSlot]).width, 8);
}

// A texture uploaded without a kept picture (the models') is refiltered in
// place; back in the original look it samples as it did before, repeating
// at its edges as GL does by default.
TEST_F(PictureLookTest, RefilteredTextureReturnsToTheOriginalSampling) {
  const std::vector<std::uint8_t> pixels = solid(4, 4, 100);
  uploadTexture(&textureNames[sceneSlot], 4, 4, 32, pixels.data());
  const GLuint name = textureNames[sceneSlot];
  PictureLook smooth;
  smooth.smooth = true;
  choosePictureLook(smooth);
  EXPECT_EQ(textureNames[sceneSlot], name);
  EXPECT_EQ(filterOf(name, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
  EXPECT_EQ(filterOf(name, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  choosePictureLook(PictureLook{});
  EXPECT_EQ(filterOf(name, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
  EXPECT_EQ(filterOf(name, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
  EXPECT_EQ(filterOf(name, GL_TEXTURE_WRAP_S), GL_REPEAT);
  EXPECT_EQ(filterOf(name, GL_TEXTURE_WRAP_T), GL_REPEAT);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
