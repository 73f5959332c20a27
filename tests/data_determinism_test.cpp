// vorexdata makes the same data set, byte for byte, on every run.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "data_test_helpers.h"
#include "support/support.h"

namespace {

// The files under the folder, subfolders' as "sub/name"; a subfolder
// itself is not listed.
std::set<std::string> filesIn(const std::string& folder, const std::string& prefix = "") {
  std::set<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      // Skipping every name that starts with a dot drops "." and "..", so the recursion never
      // revisits this folder or climbs to its parent; hidden files are left out as well.
      if (entry->d_name[0] == '.') continue;
      const std::string name = entry->d_name;
      struct stat info;
      // stat follows symbolic links, so a link to a folder is walked into; an entry that stat
      // cannot read is listed as a file.
      if (stat((folder + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        // The prefix grows with each level, so a file two folders down comes back as "a/b/name"
        // and matches the names the test looks up, such as "x4/vorexm.tga".
        const std::set<std::string> inner = filesIn(folder + "/" + name, prefix + name + "/");
        names.insert(inner.begin(), inner.end());
      } else {
        names.insert(prefix + name);
      }
    }
    closedir(dir);
  }
  return names;
}

} // namespace

TEST(DataDeterminism, TwoRunsWriteIdenticalFiles) {
  testing_support::TempDir first, second;
  ASSERT_EQ(data_test::runTool(first.path()), 0);
  ASSERT_EQ(data_test::runTool(second.path()), 0);
  const std::set<std::string> names = filesIn(first.path());
  EXPECT_GT(names.size(), 50u);
  // the finer pictures are among them
  EXPECT_EQ(names.count("x4/vorexm.tga"), 1u);
  EXPECT_EQ(names.count("x4/txt_we.tga"), 1u);
  // The second run's full name set must match the first's, so a file that only one run writes
  // fails here before any bytes are compared.
  EXPECT_EQ(names, filesIn(second.path()));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto a = data_test::readFile(first.file(name));
    EXPECT_FALSE(a.empty());
    // SCOPED_TRACE above names the file in any failure; the check before this one makes an empty
    // file fail even if both runs agree on it.
    EXPECT_TRUE(a == data_test::readFile(second.file(name)));
  }
}

TEST(DataDeterminism, RefusesBadArguments) {
  testing_support::TempDir folder;
  std::string output;
  // An unknown part name must give exit status 2, print a message naming it, and leave the folder
  // empty.
  EXPECT_EQ(data_test::runTool(folder.path(), "everything", &output), 2);
  EXPECT_NE(output.find("unknown part everything"), std::string::npos) << output;
  EXPECT_TRUE(filesIn(folder.path()).empty());

  folder.write("plain", std::string("not a folder"));
  // A target that exists but is a plain file must give status 1 rather than 2.
  EXPECT_EQ(data_test::runTool(folder.file("plain"), "models", &output), 1);
  EXPECT_NE(output.find("is not a folder"), std::string::npos) << output;

  // Running with no arguments must also give 2; std::system returns a wait status, so WIFEXITED
  // and WEXITSTATUS decode it the same way runTool does for pclose.
  const std::string command = "'" + data_test::toolPath() + "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}
