// Windows names the running program's file through GetModuleFileNameW, in
// UTF-16; the C library's file functions take names in the code page of the
// file functions (the ANSI one unless a program asks otherwise). A name that
// has no form there could not be opened by them: it counts as unknown, and
// the data is read from the working folder as before.
#include "core/platform.h"

#include <windows.h>

#include <vector>

std::string programPath() {
  std::vector<wchar_t> wide(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, wide.data(), static_cast<DWORD>(wide.size()));
    if (length == 0) return "";
    // A name that fills the buffer was cut short.
    if (length < wide.size()) break;
    if (wide.size() >= 32768) return "";
    wide.resize(wide.size() * 2);
  }
  const UINT codePage = AreFileApisANSI() ? GetACP() : GetOEMCP();
  // UTF-8 can name everything, and takes neither flag nor report of a
  // character it could not convert.
  const bool utf8 = codePage == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL lost = FALSE;
  const int size = WideCharToMultiByte(codePage, flags, wide.data(), -1, nullptr, 0, nullptr, utf8 ? nullptr : &lost);
  if (size <= 0 || lost) return "";
  std::string narrow(static_cast<std::size_t>(size), '\0');
  if (WideCharToMultiByte(codePage, flags, wide.data(), -1, narrow.data(), size, nullptr, nullptr) != size) return "";
  narrow.resize(static_cast<std::size_t>(size) - 1); // the closing null
  return narrow;
}
