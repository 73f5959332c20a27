// Data folders may hold anything under the names the show reads: a named
// pipe (whose opening waits for a writer that never comes), a link to a
// device that never ends (/dev/zero), a directory, a link that leads
// nowhere. Every reader must take such a name as a file it cannot open:
// return at once, say "file not found" on its log line and change nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "assets/asc_reader.h"
#include "assets/catalogue.h"
#include "assets/data_file.h"
#include "assets/model_store.h"
#include "assets/picture.h"
#include "audio/audio.h"
#include "support.h"

using testing_support::captureStdout;
using testing_support::ScopedChdir;
using testing_support::TempDir;

namespace {

enum class Special { pipe, endlessDevice, directory, danglingLink };

const char* describe(Special kind) {
  switch (kind) {
  case Special::pipe: return "pipe";
  case Special::endlessDevice: return "endlessDevice";
  case Special::directory: return "directory";
  case Special::danglingLink: return "danglingLink";
  }
  return "?";
}

void makeSpecial(Special kind, const std::string& path) {
  switch (kind) {
  case Special::pipe: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
  case Special::endlessDevice: ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); break;
  case Special::directory: ASSERT_EQ(mkdir(path.c_str(), 0755), 0); break;
  case Special::danglingLink: ASSERT_EQ(symlink("no-such-file", path.c_str()), 0); break;
  }
}

// The output opened once per process on SDL's silent driver, so that the
// music loader really reaches for its file.
bool audioOpened() {
  static const bool opened = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bool result = false;
    captureStdout([&] { result = initAudio(AudioSettings{}); });
    return result;
  }();
  return opened;
}

class SpecialFile : public testing::TestWithParam<Special> {
protected:
  void SetUp() override {
    // A reader that waits on the pipe would hang the test; end it instead.
    alarm(120);
  }
  void TearDown() override { alarm(0); }

  // Makes the special file under name in the working folder.
  void make(const std::string& name) { makeSpecial(GetParam(), dir.file(name)); }

  TempDir dir;
  ScopedChdir cwd{dir.path()};
};

TEST_P(SpecialFile, IsNotOpened) {
  make("special.dat");
  EXPECT_EQ(openDataFile("special.dat"), nullptr);
}

TEST_P(SpecialFile, PictureRecordStaysAsItWas) {
  make("special.tga");
  Picture picture;
  const std::string log = captureStdout([&] { loadPicture(picture, "special.tga"); });
  EXPECT_EQ(log, "Loading TGA - special.tga - file not found\n");
  EXPECT_EQ(picture.pixels, nullptr);
  EXPECT_EQ(picture.width, 0);
  EXPECT_EQ(picture.byteSize, 0);

  std::int16_t width = 7, height = 8;
  std::int8_t bits = 9;
  std::uint8_t* pixels = nullptr;
  const std::string log2 =
      captureStdout([&] { pixels = readPicturePixels("special.tga", width, height, bits); });
  EXPECT_EQ(log2, "Loading TGA - special.tga - file not found\n");
  EXPECT_EQ(pixels, nullptr);
  EXPECT_EQ(width, 7);
  EXPECT_EQ(height, 8);
  EXPECT_EQ(bits, 9);
  delete[] pixels;
}

TEST_P(SpecialFile, MeshSlotStaysEmpty) {
  make("special.asc");
  clearModel(models[0]);
  const std::string log = captureStdout([] { readAscModel("special.asc", models[0], 0.01f); });
  EXPECT_EQ(log, "Loading 3DS - special.asc - file not found\n");
  EXPECT_EQ(models[0].meshCount, 0);
}

TEST_P(SpecialFile, DataTxtIsNotRead) {
  make("data.txt");
  const std::string log = captureStdout([] { readCatalogue(); });
  EXPECT_EQ(log, "Loading DATA.TXT - file not found\n");
  EXPECT_EQ(scriptCount, 0);
  EXPECT_EQ(catalogueCount, 0);
}

TEST_P(SpecialFile, ScriptEndsTheCatalogueLikeAMissingOne) {
  dir.write("data.txt", "first.scr\nspecial.scr\nlast.scr");
  dir.write("first.scr", "a.asc b.tga 0 0 0 10 20 30");
  dir.write("last.scr", "c.asc d.tga 0 0 0 0 0 0");
  make("special.scr");
  const std::string log = captureStdout([] { readCatalogue(); });
  EXPECT_NE(log.find("Loading [first.scr] -  1 models loaded - OK!\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Loading [special.scr] - file not found\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("last.scr"), std::string::npos) << log;
  EXPECT_EQ(catalogueCount, 1);
  EXPECT_STREQ(catalogue[0].meshFile, "a.asc");
}

TEST_P(SpecialFile, MusicIsNotLoaded) {
  ASSERT_TRUE(audioOpened());
  make("special.mp3");
  SoundSlot slot;
  bool loaded = true;
  const std::string log = captureStdout([&] { loaded = loadSound("special.mp3", slot, 0); });
  EXPECT_FALSE(loaded);
  EXPECT_EQ(log, "Adding [special.mp3]...(MP3 Stream)..ERROR (could not load file)\n");
  EXPECT_EQ(slot.handle, 0u);

  make("special.wav");
  const std::string log2 = captureStdout([&] { loaded = loadSound("special.wav", slot, 0); });
  EXPECT_FALSE(loaded);
  EXPECT_EQ(log2, "Adding [special.wav]...(WAV Sample)..ERROR (could not load file)\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFile,
                         testing::Values(Special::pipe, Special::endlessDevice, Special::directory,
                                         Special::danglingLink),
                         [](const testing::TestParamInfo<Special>& info) { return describe(info.param); });

// The opener still opens what it should: a regular file, also through a link.
TEST(DataFile, RegularFilesAndLinksToThemAreRead) {
  TempDir dir;
  dir.write("plain.txt", "plain contents");
  ASSERT_EQ(symlink(dir.file("plain.txt").c_str(), dir.file("link.txt").c_str()), 0);
  for (const char* name : {"plain.txt", "link.txt"}) {
    std::FILE* file = openDataFile(dir.file(name).c_str());
    ASSERT_NE(file, nullptr) << name;
    char text[32] = "";
    EXPECT_NE(std::fgets(text, sizeof text, file), nullptr);
    EXPECT_STREQ(text, "plain contents");
    std::fclose(file);
  }
  EXPECT_EQ(openDataFile(dir.file("missing.txt").c_str()), nullptr);
  EXPECT_EQ(openDataFile(nullptr), nullptr);
}

// Every data file is read byte for byte, text files too: line ends, a ^Z
// and a zero byte come back as they are on every system.
TEST(DataFile, BytesComeBackUnchanged) {
  TempDir dir;
  const std::string bytes("line\r\nnext\x1a\0end\n", 17);
  dir.write("bytes.txt", bytes);
  std::FILE* file = openDataFile(dir.file("bytes.txt").c_str());
  ASSERT_NE(file, nullptr);
  std::string read(64, '\0');
  read.resize(std::fread(read.data(), 1, read.size(), file));
  std::fclose(file);
  EXPECT_EQ(read, bytes);
}

} // namespace
