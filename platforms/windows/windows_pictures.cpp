// The viewer's pictures folder on Windows: the shell's Pictures folder,
// wherever the viewer has moved it (another drive, a synced folder); where
// the shell names none, Pictures in the user's profile, else the profile
// itself.
#include <windows.h>
#include <shlobj.h>

#include <cstdlib>
#include <string>

#include "core/platform.h"

std::string picturesFolder() {
  char shellFolder[MAX_PATH] = "";
  if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_MYPICTURES, nullptr, SHGFP_TYPE_CURRENT, shellFolder)) &&
      shellFolder[0] != '\0') {
    return shellFolder;
  }
  const char* profile = std::getenv("USERPROFILE");
  if (profile == nullptr || *profile == '\0') return "";
  const std::string pictures = std::string(profile) + "\\Pictures";
  const DWORD attributes = GetFileAttributesA(pictures.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return pictures;
  return profile;
}
