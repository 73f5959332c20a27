// Catalogue reader. The input up to its first NUL byte becomes "data.txt",
// the rest the script file "s.txt", both in the fuzz program's own working
// folder.
#include <unistd.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "assets/catalogue.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietStdout();
  // A script name such as /dev/stdin must not wait for a terminal.
  if (std::freopen("/dev/null", "r", stdin) == nullptr) std::abort();
  if (chdir(fuzzing::workFolder().c_str()) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const void* split = std::memchr(data, 0, size);
  const std::size_t dataSize = split ? static_cast<const std::uint8_t*>(split) - data : size;
  fuzzing::writeFile("data.txt", data, dataSize);
  const std::size_t rest = dataSize < size ? dataSize + 1 : size;
  fuzzing::writeFile("s.txt", data + rest, size - rest);

  readCatalogue();

  if (scriptCount < 0 || scriptCount > maxScripts) std::abort();
  if (catalogueCount < 0 || catalogueCount > maxCatalogueEntries) std::abort();
  for (int i = 0; i < scriptCount; ++i)
    if (std::memchr(scriptNames[i].data(), 0, scriptNames[i].size()) == nullptr) std::abort();
  for (int i = 0; i < catalogueCount; ++i)
    if (std::memchr(catalogue[i].meshFile, 0, sizeof catalogue[i].meshFile) == nullptr) std::abort();
  return 0;
}
