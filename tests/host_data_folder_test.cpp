// Where the desktop programs read their data: the current folder, else
// their own folder, else data/ beside them; and the folder names on both
// systems' separators.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "host/desktop/data_folder.h"
#include "core/platform.h"
#include "support.h"

namespace {

using testing_support::captureStdout;
using testing_support::ScopedChdir;
using testing_support::TempDir;

// The folders of one case: where the program was started, the program's
// folder, and data/ beside the program.
enum Folder { start, program, programData, folderCount };

// What a folder holds under the name data.txt.
enum class Mark { none, file, directory };

struct ChoiceCase {
  const char* name;
  Mark marks[folderCount];
  int chosen; // the folder chosen, or -1 for the current one
};

class DataFolderChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DataFolderChoice, TakesTheFirstFolderThatHoldsTheData) {
  const ChoiceCase& c = GetParam();
  TempDir root;
  const char* names[folderCount] = {"start", "install", "install/data"};
  std::string folders[folderCount];
  for (int f = 0; f < folderCount; ++f) {
    folders[f] = root.file(names[f]);
    ASSERT_EQ(mkdir(folders[f].c_str(), 0755), 0) << folders[f];
  }
  root.write("install/vorexwin", "program");
  for (int f = 0; f < folderCount; ++f) {
    const std::string mark = std::string(names[f]) + "/data.txt";
    if (c.marks[f] == Mark::file) root.write(mark, "m.scr\n");
    if (c.marks[f] == Mark::directory) {
      ASSERT_EQ(mkdir(root.file(mark).c_str(), 0755), 0);
    }
  }

  ScopedChdir inStart(folders[start]);
  const std::string chosen = chooseDataFolder(root.file("install/vorexwin"));
  EXPECT_EQ(chosen, c.chosen < 0 ? std::string() : folders[c.chosen]);
  for (int f = 0; f < folderCount; ++f) {
    EXPECT_EQ(folderHasData(folders[f]), c.marks[f] == Mark::file) << folders[f];
  }
  EXPECT_EQ(folderHasData(""), c.marks[start] == Mark::file);
}

constexpr Mark none = Mark::none;
constexpr Mark file = Mark::file;
constexpr Mark directory = Mark::directory;

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderChoice,
    ::testing::Values(ChoiceCase{"InCurrent", {file, none, none}, -1},
                      ChoiceCase{"InCurrentAndEverywhere", {file, file, file}, -1},
                      ChoiceCase{"BesideTheProgram", {none, file, none}, program},
                      ChoiceCase{"BesideBeforeDataBeside", {none, file, file}, program},
                      ChoiceCase{"InDataBeside", {none, none, file}, programData},
                      ChoiceCase{"Nowhere", {none, none, none}, -1},
                      // A data.txt that cannot be read as a file is no data.
                      ChoiceCase{"CurrentMarkIsAFolder", {directory, file, none}, program},
                      ChoiceCase{"BesideMarkIsAFolder", {none, directory, file}, programData},
                      ChoiceCase{"OnlyFoldersNamedDataTxt", {directory, directory, directory}, -1}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// Without a folder for the program, only the current folder counts.
TEST(DataFolder, ProgramWithoutAFolderLooksNowhereElse) {
  TempDir root;
  root.write("data.txt", "m.scr\n");
  ASSERT_EQ(mkdir(root.file("start").c_str(), 0755), 0);
  ScopedChdir inStart(root.file("start"));
  // "vorexwin" alone has no folder; "" is a program the system could not name.
  EXPECT_EQ(chooseDataFolder("vorexwin"), "");
  EXPECT_EQ(chooseDataFolder(""), "");
}

struct FolderCase {
  const char* path;
  const char* folder;
  const char* data; // data/ inside that folder
};

TEST(DataFolder, FolderOfTheProgramAndDataInsideIt) {
  const FolderCase cases[] = {
      {"/opt/vorex/vorexwin", "/opt/vorex", "/opt/vorex/data"},
      {"/vorexwin", "/", "/data"},
      {"C:\\Games\\vorex\\vorexwin.exe", "C:\\Games\\vorex", "C:\\Games\\vorex\\data"},
      {"C:\\vorex.exe", "C:\\", "C:\\data"},
      {"\\\\server\\share\\vorex.exe", "\\\\server\\share", "\\\\server\\share\\data"},
      {"C:/vorex.exe", "C:/", "C:/data"},
      {"C:/Games/vorex.exe", "C:/Games", "C:/Games/data"},
      {"D:\\a b\\c/vorex.exe", "D:\\a b\\c", "D:\\a b\\c\\data"},
      {"vorexwin", "", "data"},
  };
  for (const FolderCase& c : cases) {
    EXPECT_EQ(folderOfFile(c.path), c.folder) << c.path;
    EXPECT_EQ(pathInFolder(folderOfFile(c.path), "data"), c.data) << c.path;
  }
}

// The running program's own file, as the kernel names it.
TEST(DataFolder, ProgramPathNamesThisProgram) {
  const std::string path = programPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_EQ(path.substr(path.find_last_of('/') + 1), "host_data_folder_test");
  EXPECT_EQ(access(path.c_str(), X_OK), 0) << path;
}

// This program's folder holds no data: started in a folder without data,
// findShowData stays there, says nothing, and records that folder.
TEST(DataFolder, StaysAndIsSilentWhereNoFolderHoldsData) {
  const std::string own = folderOfFile(programPath());
  ASSERT_FALSE(folderHasData(own));
  ASSERT_FALSE(folderHasData(pathInFolder(own, "data")));
  TempDir root;
  char named[PATH_MAX];
  ASSERT_NE(realpath(root.path().c_str(), named), nullptr);
  ScopedChdir inRoot(root.path());
  EXPECT_EQ(captureStdout(findShowData), "");
  EXPECT_STREQ(startFolder(), named);
  char now[PATH_MAX];
  ASSERT_NE(getcwd(now, sizeof now), nullptr);
  EXPECT_STREQ(now, named);
}

} // namespace
