// "data.txt" and the model script files: entries, the repeated last line,
// positions, the log, and files that do not fit the catalogue.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/catalogue.h"
#include "support/support.h"

using testing_support::captureStdout;
using testing_support::ScopedChdir;
using testing_support::TempDir;

namespace {

// Resets every global the reader fills, the name table, the entries and both counts, so each test
// starts from the same state instead of seeing what an earlier test loaded.
void clearCatalogue() {
  for (auto& name : scriptNames) name.fill('\0');
  for (CatalogueEntry& entry : catalogue) entry = CatalogueEntry{};
  scriptCount = 0;
  catalogueCount = 0;
}

// readCatalogue opens "data.txt" and each script by the name written in it, so the call runs with
// the temporary directory as the working directory. The returned string is everything the reader
// printed.
std::string readIn(const TempDir& dir) {
  ScopedChdir here(dir.path());
  return captureStdout([] { readCatalogue(); });
}

// The trace puts the index into any failure message, which tells apart the repeated blocks checked
// in a loop. Positions are compared within a few units in the last place, not exactly.
void expectEntry(int index, const char* meshFile, float x, float y, float z) {
  SCOPED_TRACE(index);
  EXPECT_STREQ(catalogue[index].meshFile, meshFile);
  EXPECT_FLOAT_EQ(catalogue[index].posX, x);
  EXPECT_FLOAT_EQ(catalogue[index].posY, y);
  EXPECT_FLOAT_EQ(catalogue[index].posZ, z);
}

} // namespace

// "data.txt" ends with a line break, so its one line is taken twice and a.txt is read twice. Each
// read gives 3 entries, because a.txt's second line is also repeated. The expected positions are
// the file's numbers divided by 10: 10, -25 and 300 become 1, -2.5 and 30.
TEST(Catalogue, LastLineWithLineBreakIsTakenTwice) {
  clearCatalogue();
  TempDir dir;
  dir.write("data.txt", "a.txt\n");
  dir.write("a.txt", "m1.asc m1.tga 0 0 0 10 -25 300\nm2.asc m2.tga 1 2 3 1 2 3\n");
  const std::string log = readIn(dir);
  // The model count in each log line is the running total over all scripts read so far: 3 after
  // the first a.txt, then 6.
  EXPECT_EQ(log, "Loading DATA.TXT -  2 objects loaded - OK!\n"
                 "Loading [a.txt] -  3 models loaded - OK!\n"
                 "Loading [a.txt] -  6 models loaded - OK!\n");
  EXPECT_EQ(scriptCount, 2);
  EXPECT_STREQ(scriptNames[0].data(), "a.txt");
  EXPECT_STREQ(scriptNames[1].data(), "a.txt");
  ASSERT_EQ(catalogueCount, 6);
  // The second read of a.txt appends after the first, so the same three entries appear at 0 and
  // again at 3.
  for (int base : {0, 3}) {
    expectEntry(base, "m1.asc", 1.0f, -2.5f, 30.0f);
    expectEntry(base + 1, "m2.asc", 0.1f, 0.2f, 0.3f);
    expectEntry(base + 2, "m2.asc", 0.1f, 0.2f, 0.3f);
  }
}

TEST(Catalogue, FilesWithoutFinalLineBreakGiveEachLineOnce) {
  clearCatalogue();
  TempDir dir;
  // Only the first word of a name line is used. With no final line break, b.txt is taken once.
  dir.write("data.txt", "a.txt trailing words are ignored\nb.txt");
  dir.write("a.txt", "m1.asc x 0 0 0 1 1 1\nm2.asc x 0 0 0 2 2 2");
  dir.write("b.txt", "m3.asc x 0 0 0 3 3 3");
  const std::string log = readIn(dir);
  EXPECT_EQ(log, "Loading DATA.TXT -  2 objects loaded - OK!\n"
                 "Loading [a.txt] -  2 models loaded - OK!\n"
                 "Loading [b.txt] -  3 models loaded - OK!\n");
  ASSERT_EQ(catalogueCount, 3);
  expectEntry(0, "m1.asc", 0.1f, 0.1f, 0.1f);
  expectEntry(1, "m2.asc", 0.2f, 0.2f, 0.2f);
  expectEntry(2, "m3.asc", 0.3f, 0.3f, 0.3f);
}

TEST(Catalogue, MissingDataFile) {
  clearCatalogue();
  // Nonzero counts before the call show that a missing "data.txt" resets both counts to 0 instead
  // of leaving them.
  scriptCount = 4;
  catalogueCount = 4;
  TempDir dir;
  EXPECT_EQ(readIn(dir), "Loading DATA.TXT - file not found\n");
  EXPECT_EQ(scriptCount, 0);
  EXPECT_EQ(catalogueCount, 0);
}

// The third name is counted but never opened: b.txt's entry is absent and its log line never
// printed.
TEST(Catalogue, MissingScriptStopsReadingButKeepsEarlierEntries) {
  clearCatalogue();
  TempDir dir;
  dir.write("data.txt", "a.txt\nnone.txt\nb.txt");
  dir.write("a.txt", "m1.asc x 0 0 0 1 1 1");
  dir.write("b.txt", "m2.asc x 0 0 0 2 2 2");
  EXPECT_EQ(readIn(dir), "Loading DATA.TXT -  3 objects loaded - OK!\n"
                         "Loading [a.txt] -  1 models loaded - OK!\n"
                         "Loading [none.txt] - file not found\n");
  ASSERT_EQ(catalogueCount, 1);
  expectEntry(0, "m1.asc", 0.1f, 0.1f, 0.1f);
}

TEST(Catalogue, LineWithoutWordLeavesTheNameAsItWas) {
  clearCatalogue();
  // The blank line still counts as a name slot, but it leaves slot 1 holding "kept.txt". That file
  // is then read, which gives the third entry.
  std::strcpy(scriptNames[1].data(), "kept.txt");
  TempDir dir;
  dir.write("data.txt", "a.txt\n   \nb.txt");
  dir.write("a.txt", "m1.asc x 0 0 0 1 1 1");
  dir.write("kept.txt", "m2.asc x 0 0 0 2 2 2");
  dir.write("b.txt", "m3.asc x 0 0 0 3 3 3");
  readIn(dir);
  EXPECT_EQ(scriptCount, 3);
  EXPECT_STREQ(scriptNames[1].data(), "kept.txt");
  EXPECT_EQ(catalogueCount, 3);
}

TEST(Catalogue, NumberWordsAreReadAsDecimals) {
  clearCatalogue();
  TempDir dir;
  dir.write("data.txt", "a.txt");
  // "5e1" is 50 and "-0.5" is cut at the quote, then both are divided by 10.
  dir.write("a.txt", "m.asc t.tga 1 2 3 x 5e1 -0.5\"");
  readIn(dir);
  ASSERT_EQ(catalogueCount, 1);
  // A word that is not a number counts as 0; reading stops at the first
  // character that cannot belong to the number.
  expectEntry(0, "m.asc", 0.0f, 5.0f, -0.05f);
}

TEST(Catalogue, LongLinesAreTakenInPieces) {
  clearCatalogue();
  TempDir dir;
  // No file has these names. Only the name table is checked, not the log.
  dir.write("data.txt", std::string(100, 'n') + "\n");
  readIn(dir);
  // 79 characters, then the remaining 21, then those again (the repeated
  // last line).
  EXPECT_EQ(scriptCount, 3);
  EXPECT_EQ(std::strlen(scriptNames[0].data()), 79u);
  EXPECT_EQ(std::string(scriptNames[1].data()), std::string(21, 'n'));
  EXPECT_EQ(std::string(scriptNames[2].data()), std::string(21, 'n'));
}

TEST(Catalogue, EmptyFilesYieldNothing) {
  clearCatalogue();
  TempDir dir;
  // An empty "data.txt" still logs OK with 0 names. The same directory is then reused, and the
  // file is overwritten for the second half.
  dir.write("data.txt", "");
  EXPECT_EQ(readIn(dir), "Loading DATA.TXT -  0 objects loaded - OK!\n");
  EXPECT_EQ(scriptCount, 0);

  dir.write("data.txt", "a.txt");
  dir.write("a.txt", "");
  EXPECT_EQ(readIn(dir), "Loading DATA.TXT -  1 objects loaded - OK!\nLoading [a.txt] -  0 models loaded - OK!\n");
  EXPECT_EQ(catalogueCount, 0);
}

TEST(Catalogue, ShortLinesAreNamedAndTakeZero) {
  clearCatalogue();
  TempDir dir;
  dir.write("data.txt", "a.txt");
  // The first line gives only one position, so y and z take 0. The empty line becomes an entry
  // with an empty mesh name. The third line's last number is too large and becomes 0. Each of the
  // 3 lines is counted once in the log's warning.
  dir.write("a.txt", "m1.asc x 0 0 0 10\n\nm2.asc x 0 0 0 1 1 1e99");
  const std::string log = readIn(dir);
  EXPECT_EQ(log, "Loading DATA.TXT -  1 objects loaded - OK!\n"
                 "Loading [a.txt] - 3 lines with missing or bad words, taken as empty or 0 -  3 models loaded - OK!\n");
  ASSERT_EQ(catalogueCount, 3);
  expectEntry(0, "m1.asc", 1.0f, 0.0f, 0.0f);
  expectEntry(1, "", 0.0f, 0.0f, 0.0f);
  expectEntry(2, "m2.asc", 0.1f, 0.1f, 0.0f); // 1e98 does not fit a float
}

TEST(Catalogue, NamesBeyondTwentyAreIgnored) {
  clearCatalogue();
  TempDir dir;
  std::string data;
  // 25 names, 5 more than the table keeps. Only the first log line is compared, since 20 script
  // lines follow it.
  for (int i = 0; i < 25; ++i) data += "s.txt\n";
  dir.write("data.txt", data);
  dir.write("s.txt", "m.asc x 0 0 0 1 1 1");
  const std::string log = readIn(dir);
  EXPECT_EQ(log.substr(0, log.find('\n') + 1), "Loading DATA.TXT - more than 20 names, the rest ignored -  20 objects loaded - OK!\n");
  EXPECT_EQ(scriptCount, maxScripts);
  EXPECT_EQ(catalogueCount, 20);
}

TEST(Catalogue, EndlessDeviceIsNotRead) {
  // Only regular files are read: a device that never ends is taken as a
  // script that cannot be opened.
  clearCatalogue();
  TempDir dir;
  // The name is an absolute path, so it is opened as written and not relative to the temporary
  // directory.
  dir.write("data.txt", "/dev/zero");
  const std::string log = readIn(dir);
  EXPECT_EQ(log, "Loading DATA.TXT -  1 objects loaded - OK!\n"
                 "Loading [/dev/zero] - file not found\n");
  EXPECT_EQ(catalogueCount, 0);
}

TEST(Catalogue, EntriesBeyondTwentyAreIgnored) {
  clearCatalogue();
  TempDir dir;
  std::string script;
  for (int i = 0; i < 24; ++i) script += "m" + std::to_string(i) + ".asc x 0 0 0 1 1 1\n";
  // Dropping the final line break keeps the last line from being taken twice, so a.txt holds
  // exactly 24 entries.
  script.pop_back();
  dir.write("data.txt", "a.txt\nb.txt");
  dir.write("a.txt", script);
  dir.write("b.txt", "late.asc x 0 0 0 1 1 1");
  const std::string log = readIn(dir);
  // b.txt is still read once the table is full. Its entry is dropped and the warning is printed
  // again.
  EXPECT_EQ(log, "Loading DATA.TXT -  2 objects loaded - OK!\n"
                 "Loading [a.txt] - more than 20 entries, the rest ignored -  20 models loaded - OK!\n"
                 "Loading [b.txt] - more than 20 entries, the rest ignored -  20 models loaded - OK!\n");
  EXPECT_EQ(catalogueCount, maxCatalogueEntries);
  // Entry 19 holding m19.asc shows that the first 20 lines are the ones kept, in file order.
  EXPECT_STREQ(catalogue[19].meshFile, "m19.asc");
}
