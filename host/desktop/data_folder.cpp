#include "host/desktop/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "assets/data_file.h"
#include "core/platform.h"

namespace {

std::string startName = ".";

// The working folder's absolute name; empty when the system cannot give
// one (the folder was removed, or lies outside what the process can see).
std::string currentFolderName() {
  std::vector<char> buffer(256);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() >= (1u << 20)) return "";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

} // namespace

const char* startFolder() { return startName.c_str(); }

bool folderHasData(const std::string& folder) {
  // Opened as the catalogue's reader opens it, so a folder counts only when
  // the show could read its data.txt.
  std::FILE* mark = openDataFile(pathInFolder(folder, dataFolderMark).c_str());
  if (mark == nullptr) return false;
  std::fclose(mark);
  return true;
}

std::string folderOfFile(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  if (cut == std::string::npos) return "";
  // "C:" alone would be the drive's working folder, not its root.
  const bool root = cut == 0 || (cut == 2 && path[1] == ':');
  return path.substr(0, root ? cut + 1 : cut);
}

std::string pathInFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (isSeparator(folder.back())) return folder + name;
  const std::size_t last = folder.find_last_of("/\\");
  return folder + (last == std::string::npos ? '/' : folder[last]) + name;
}

std::string chooseDataFolder(const std::string& programPath) {
  if (folderHasData("")) return "";
  const std::string own = folderOfFile(programPath);
  if (own.empty()) return "";
  if (folderHasData(own)) return own;
  const std::string beside = pathInFolder(own, "data");
  if (folderHasData(beside)) return beside;
  return "";
}

void findShowData() {
  const std::string start = currentFolderName();
  // Files the viewer asks for go where the program was started: without a
  // name for that folder, the working folder stays as it is.
  if (start.empty()) return;
  startName = start;
  const std::string folder = chooseDataFolder(programPath());
  if (folder.empty() || chdir(folder.c_str()) != 0) return;
  std::printf("Data folder: %s\n", folder.c_str());
}
