// The blocks of the project's documents that are made from the tables of
// keys (host/player/player_keys.h) and of the desktop programs' options
// (host/desktop/desktop_options.h): which file, which block, and its text.
// Each block lies between two marker lines in the file's own comment form,
//   <!-- keys: made by vorexdocs, do not edit -->   ...   <!-- end of keys -->
// (markdown and HTML), `.\" ...` (troff) or `# ...` (shell).
#pragma once

#include <string>

enum class DocFormat { markdown, troff, shell, html };

struct DocBlock {
  const char* file; // from the top of the tree
  const char* name; // "keys", "options"
  DocFormat format;
  std::string (*make)(); // the lines between the markers
};

extern const DocBlock docBlocks[];
extern const int docBlockCount;

std::string startMarker(const DocBlock& block);
std::string endMarker(const DocBlock& block);
