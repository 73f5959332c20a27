// The readers take file names: each fuzz input is written to a file first.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzing {

// A private folder under /tmp that the fuzz program works in; made once.
inline const std::string& workFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/vorex-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    return std::string(pattern);
  }();
  return folder;
}

inline void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

// The readers log every file to standard output; the fuzzer's own report
// goes to standard error, which stays.
inline void quietStdout() {
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
}

} // namespace fuzzing
