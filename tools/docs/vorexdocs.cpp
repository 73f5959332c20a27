// vorexdocs: the lists of keys and options in the README, the manual page,
// the Windows readme and the page's start screen, made from the tables the
// programs run by. --check says which block of which file differs from
// them; --write makes each block again in place.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "host/shared/options.h"
#include "tools/docs/doc_blocks.h"

namespace {

// Both flags start false; main refuses unless exactly one is given.
struct DocsOptions {
  bool check = false;
  bool write = false;
  std::string root = ".";
};

constexpr Option<DocsOptions> docsOptions[] = {
    flagOption("--check", &DocsOptions::check, "say which blocks differ from the tables; status 1\nif any does"),
    flagOption("--write", &DocsOptions::write, "make every block again from the tables"),
    textOption("--root", &DocsOptions::root, "DIR", "the top of the source tree (default {default})"),
};

// Read in binary so line endings stay as they are and the comparison with the made text is byte
// for byte.
bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

// Where a marker's line is in text, from `from` on: its start and the start
// of the line after it. The marker may be indented.
bool findMarkerLine(const std::string& text, const std::string& marker, std::size_t from, std::size_t& start,
                    std::size_t& next) {
  // Goes line by line; a line matches only when, after leading spaces and tabs, the rest of it
  // equals the marker exactly, so trailing spaces or a carriage return make it miss.
  for (std::size_t at = from; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::size_t first = text.find_first_not_of(" \t", at);
    if (first < end && text.compare(first, end - first, marker) == 0) {
      start = at;
      // A marker on a last line without a newline gives next equal to the text's end.
      next = end < text.size() ? end + 1 : end;
      return true;
    }
    // Past the last line this steps beyond size() and ends the loop.
    at = end + 1;
  }
  return false;
}

} // namespace

int main(int argc, char** argv) {
  DocsOptions options;
  OptionsAsked asked;
  std::string message;
  if (!parseOptions(argc, argv, docsOptions, options, asked, message)) return refuseOptions("vorexdocs", message);
  if (asked.help || asked.version) {
    const char* heading = "usage: vorexdocs --check|--write [--root DIR]\n"
                          "Makes the lists of keys and options in README.md, the manual page, the\n"
                          "Windows readme and the page's start screen from the tables of the\n"
                          "programs, between the marker lines each file has for them.\n\n";
    return answerAsked(asked, "vorexdocs", VOREX_VERSION, optionUsage(heading, docsOptions, ""));
  }
  // Refuses both flags together as well as neither.
  if (options.check == options.write) return refuseOptions("vorexdocs", "give one of --check and --write");

  int differing = 0;
  // The file is read again for each block, so a block written earlier in the same file is seen by
  // the later ones.
  for (int b = 0; b < docBlockCount; ++b) {
    const DocBlock& block = docBlocks[b];
    const std::string path = options.root + "/" + block.file;
    std::string text;
    if (!readFile(path, text)) {
      std::fprintf(stderr, "vorexdocs: cannot read %s\n", path.c_str());
      return 1;
    }
    std::size_t startLine = 0;
    std::size_t inside = 0;
    std::size_t endLine = 0;
    std::size_t after = 0;
    // The end marker is searched only after the start marker's line, so it must come below it.
    if (!findMarkerLine(text, startMarker(block), 0, startLine, inside) ||
        !findMarkerLine(text, endMarker(block), inside, endLine, after)) {
      std::printf("%s: %s: no block between the lines '%s' and '%s'\n", block.file, block.name,
                  startMarker(block).c_str(), endMarker(block).c_str());
      // A missing block counts in both modes and makes the status 1, but the other blocks are
      // still handled.
      differing += 1;
      continue;
    }
    const std::string made = block.make();
    // Only the lines between the markers are compared and replaced; the marker lines stay.
    if (text.compare(inside, endLine - inside, made) == 0) continue;
    if (options.check) {
      std::printf("%s: %s: differs from the tables (vorexdocs --write makes it again)\n", block.file, block.name);
      differing += 1;
      continue;
    }
    text.replace(inside, endLine - inside, made);
    if (!writeFile(path, text)) {
      std::fprintf(stderr, "vorexdocs: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s: %s: made again\n", block.file, block.name);
  }
  // With --write, blocks made again do not count; only missing blocks make the status 1.
  return differing == 0 ? 0 : 1;
}
