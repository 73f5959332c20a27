#include "tools/docs/doc_blocks.h"

#include <cctype>
#include <iterator>
#include <vector>

#include "host/desktop/desktop_options.h"
#include "host/player/player_keys.h"

namespace {

// Where the help of an option starts in the plain-text list; a longer name
// has its help on the lines below it.
constexpr std::size_t optionColumn = 17;

// What every program answers without a row of its table, as the lists say it.
struct BuiltInOption {
  const char* name;
  const char* alias; // null for none
  const char* help;
};

constexpr BuiltInOption builtInOptions[] = {
    {"--help", "-h", "print the options and the keys"},
    {"--version", nullptr, "print the version"},
};

// An option of a list: its name, its placeholder (may be empty), another
// name it goes by, and its help with the usage's line breaks.
struct ListedOption {
  std::string name;
  std::string placeholder;
  std::string alias;
  std::string help;
};

std::vector<ListedOption> listedOptions() {
  std::vector<ListedOption> options;
  for (const OptionEntry& entry : desktopOptionEntries()) {
    const std::size_t space = entry.left.find(' ');
    options.push_back({entry.left.substr(0, space), space == std::string::npos ? "" : entry.left.substr(space + 1),
                       "", entry.help});
  }
  for (const BuiltInOption& option : builtInOptions) {
    options.push_back({option.name, "", option.alias ? option.alias : "", option.help});
  }
  return options;
}

// A help written over lines as one: the breaks and indents become spaces.
std::string oneLine(const std::string& text) {
  std::string line;
  bool space = false;
  for (const char c : text) {
    if (c == ' ' || c == '\n') {
      space = !line.empty();
      continue;
    }
    if (space) line += ' ';
    space = false;
    line += c;
  }
  return line;
}

std::string capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// --- markdown (README.md) ---------------------------------------------------

std::string markdownCell(const std::string& text) {
  std::string cell;
  for (const char c : text) {
    if (c == '|') cell += '\\';
    cell += c;
  }
  return cell;
}

// Single characters as code (`L`, `.`), named keys as they are.
std::string markdownKey(const PlayerKey&, const std::string& label) {
  return label.size() == 1 ? "`" + label + "`" : label;
}

std::string markdownKeys() {
  std::string block = "| input | effect |\n|---|---|\n";
  for (const KeyLine& line : keyLines()) {
    block += "| " + markdownCell(keyLineLabel(line, ", ", markdownKey)) + " | " +
             markdownCell(keyLineText(line, true)) + " |\n";
  }
  return block;
}

std::string markdownOptions() {
  std::string block = "| option | effect |\n|---|---|\n";
  for (const ListedOption& option : listedOptions()) {
    std::string left = "`" + option.name + (option.placeholder.empty() ? "" : " " + option.placeholder) + "`";
    if (!option.alias.empty()) left += ", `" + option.alias + "`";
    block += "| " + markdownCell(left) + " | " + markdownCell(oneLine(option.help)) + " |\n";
  }
  return block;
}

// --- troff (the manual page) -----------------------------------------------

std::string troffText(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '\\' || c == '-') escaped += '\\';
    escaped += c;
  }
  // A line that starts with a dot or a quote would be a request.
  if (!escaped.empty() && (escaped[0] == '.' || escaped[0] == '\'')) escaped = "\\&" + escaped;
  return escaped;
}

// An argument of a font request: quoted when it holds a space.
std::string troffArgument(const std::string& text) {
  const std::string escaped = troffText(text);
  return escaped.find(' ') == std::string::npos ? escaped : "\"" + escaped + "\"";
}

// Each key in bold, what lies between in roman.
std::string troffKey(const PlayerKey&, const std::string& label) { return "\\fB" + troffText(label) + "\\fR"; }

std::string troffKeys() {
  std::string block;
  for (const KeyLine& line : keyLines()) {
    block += ".TP\n" + keyLineLabel(line, ", ", troffKey) + "\n" +
             troffText(capitalised(keyLineText(line, true))) + ".\n";
  }
  return block;
}

std::string troffOptions() {
  std::string block;
  for (const ListedOption& option : listedOptions()) {
    block += ".TP\n";
    if (!option.placeholder.empty()) {
      block += ".BI " + troffArgument(option.name) + " \" " + troffText(option.placeholder) + "\"\n";
    } else if (!option.alias.empty()) {
      block += ".BR " + troffArgument(option.name) + " \", \" " + troffArgument(option.alias) + "\n";
    } else {
      block += ".B " + troffArgument(option.name) + "\n";
    }
    block += troffText(capitalised(oneLine(option.help))) + ".\n";
  }
  return block;
}

// --- shell (the Windows readme, written by a script) -----------------------

// The text as a shell variable the readme's text takes in: a quoted here
// document keeps it as it is.
std::string shellVariable(const char* name, const std::string& text) {
  return std::string(name) + "=$(cat << 'END'\n" + text + "END\n)\n";
}

std::string shellKeys() { return shellVariable("keys", keyUsageLines(true)); }

// The help keeps the usage's line breaks, under the option's name.
std::string shellOptions() {
  std::string text;
  for (const ListedOption& option : listedOptions()) {
    std::string left = "  " + option.name + (option.placeholder.empty() ? "" : " " + option.placeholder);
    if (!option.alias.empty()) left += ", " + option.alias;
    text += left;
    std::size_t column = left.size();
    if (column + 2 > optionColumn) {
      text += "\n";
      column = 0;
    }
    text += std::string(optionColumn - column, ' ');
    for (const char c : option.help) {
      text += c;
      if (c == '\n') text += std::string(optionColumn, ' ');
    }
    text += "\n";
  }
  return shellVariable("options", text);
}

// --- HTML (the page's start screen) ----------------------------------------

std::string htmlText(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '&') escaped += "&amp;";
    else if (c == '<') escaped += "&lt;";
    else if (c == '>') escaped += "&gt;";
    else escaped += c;
  }
  return escaped;
}

// The arrows as arrows; every key in its own <kbd>, the mouse's drag in
// words.
std::string htmlKey(const PlayerKey& key, const std::string& label) {
  if (key.special == SpecialKey::left) return "<kbd>&larr;</kbd>";
  if (key.special == SpecialKey::right) return "<kbd>&rarr;</kbd>";
  if (key.special == SpecialKey::mouseDrag) return htmlText(label) + ":";
  return "<kbd>" + htmlText(label) + "</kbd>";
}

std::string htmlKeys() {
  std::string block;
  for (const KeyLine& line : keyLines()) {
    block += "    <li>" + keyLineLabel(line, " ", htmlKey) + " " + htmlText(keyText(playerKeys[line.first].brief)) +
             "</li>\n";
  }
  return block;
}

// --- the markers -------------------------------------------------------------

struct CommentForm {
  DocFormat format;
  const char* open;
  const char* close;
};

constexpr CommentForm commentForms[] = {
    {DocFormat::markdown, "<!-- ", " -->"},
    {DocFormat::html, "<!-- ", " -->"},
    {DocFormat::troff, ".\\\" ", ""},
    {DocFormat::shell, "# ", ""},
};

std::string comment(DocFormat format, const std::string& text) {
  for (const CommentForm& form : commentForms) {
    if (form.format == format) return form.open + text + form.close;
  }
  return text;
}

} // namespace

const DocBlock docBlocks[] = {
    {"README.md", "keys", DocFormat::markdown, markdownKeys},
    {"README.md", "options", DocFormat::markdown, markdownOptions},
    {"platforms/linux/packaging/vorex.6.in", "keys", DocFormat::troff, troffKeys},
    {"platforms/linux/packaging/vorex.6.in", "options", DocFormat::troff, troffOptions},
    {"platforms/windows/readme.sh", "keys", DocFormat::shell, shellKeys},
    {"platforms/windows/readme.sh", "options", DocFormat::shell, shellOptions},
    {"platforms/web/shell.html", "keys", DocFormat::html, htmlKeys},
};
const int docBlockCount = static_cast<int>(std::size(docBlocks));

std::string startMarker(const DocBlock& block) {
  return comment(block.format, std::string(block.name) + ": made by vorexdocs, do not edit");
}

std::string endMarker(const DocBlock& block) { return comment(block.format, std::string("end of ") + block.name); }
