// The menu icons that vorexdata writes: the title picture made small, as PNG
// files of the sizes the icon theme wants, written only when asked for.
#include <gtest/gtest.h>
#include <dirent.h>
#include <png.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "data_test_helpers.h"
#include "support/support.h"

namespace {

// Holds a decoded PNG. read stays false unless the whole image decoded, and rgb then holds width *
// height * 3 bytes, row by row from the top.
struct Png {
  bool read = false;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

Png readPng(const std::string& path) {
  Png png;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // If the file cannot be opened or parsed, read stays false and the size stays 0 x 0.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return png;
  // Asking for RGB makes libpng convert whatever the file stores, dropping any alpha, so
  // PNG_IMAGE_SIZE gives width * height * 3. The stride of 0 passed below means rows are packed
  // with no gaps.
  image.format = PNG_FORMAT_RGB;
  png.width = static_cast<int>(image.width);
  png.height = static_cast<int>(image.height);
  png.rgb.resize(PNG_IMAGE_SIZE(image));
  png.read = png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return png;
}

// Lists only the folder's own entries, without walking into subfolders.
std::set<std::string> filesIn(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') names.insert(entry->d_name);
    closedir(dir);
  }
  return names;
}

} // namespace

TEST(DataIcon, EachIconPixelIsTheMeanOfTheTitlePixelsItCovers) {
  testing_support::TempDir pictures, icons;
  ASSERT_EQ(data_test::runTool(pictures.path(), "pictures"), 0);
  ASSERT_EQ(data_test::runTool(icons.path(), "icons"), 0);
  const data_test::Tga title = data_test::readTga(pictures.file("vorexm.tga"));
  ASSERT_TRUE(title.complete);
  ASSERT_EQ(title.width, 256);
  ASSERT_EQ(title.height, 256);
  // Descriptor bit 0x20 means the top row is stored first, so title.at(x, 0) is the top row, the
  // same order as the PNG's rows.
  ASSERT_EQ(title.descriptor & 0x20, 0x20) << "rows stored top first";

  for (int size : {64, 128}) {
    SCOPED_TRACE(size);
    const Png icon = readPng(icons.file("vorex_" + std::to_string(size) + ".png"));
    ASSERT_TRUE(icon.read);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    // Each icon pixel covers a step x step block of the title: 4 x 4 for the 64 icon, 2 x 2 for
    // the 128 one.
    const int step = 256 / size;
    int wrong = 0;
    std::set<int> reds;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        for (int c = 0; c < 3; ++c) {
          int sum = 0;
          for (int sy = 0; sy < step; ++sy)
            for (int sx = 0; sx < step; ++sx) sum += title.at(x * step + sx, y * step + sy)[2 - c]; // B G R A
          // Rounds to the nearest integer: with step 4 and a sum of 110, (110 + 8) / 16 = 7, where
          // 110 / 16 alone would give 6.
          const int mean = (sum + step * step / 2) / (step * step);
          const int got = icon.rgb[(static_cast<size_t>(y) * size + x) * 3 + c];
          // A difference of one either way is allowed, for rounding done another way.
          if (got < mean - 1 || got > mean + 1) ++wrong;
          if (c == 0) reds.insert(got);
        }
    EXPECT_EQ(wrong, 0);
    // Counts distinct red values; more than 50 rules out a single flat colour or a few bands.
    EXPECT_GT(reds.size(), 50u) << "the icon shows a picture, not a flat colour";
  }
}

TEST(DataIcon, WrittenOnlyWhenAskedAndNotPartOfTheDataSet) {
  testing_support::TempDir icons;
  ASSERT_EQ(data_test::runTool(icons.path(), "icons"), 0);
  // The icons part alone must write exactly these two files.
  EXPECT_EQ(filesIn(icons.path()), (std::set<std::string>{"vorex_64.png", "vorex_128.png"}));

  // The data set the build made without naming a part.
  const std::set<std::string> dataSet = filesIn(VOREX_BINARY_DIR "/data");
  ASSERT_FALSE(dataSet.empty());
  // Only the data folder's top-level names are checked; x4/ and any other subfolder is not walked
  // into.
  for (const std::string& name : dataSet) EXPECT_EQ(name.find(".png"), std::string::npos) << name;
}
