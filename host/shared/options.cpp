/*
 * Reads the command line against the caller's table of option rules, each paired by index with a
 * target to store into, and builds the usage from the same table. readOptions splits each
 * argument, sends --help, -h and --version to OptionsAsked, finds the rule, takes the value from
 * "--name=value" or the next argument, and checks and stores it by the rule's kind, stopping at
 * the first refusal with a message. optionEntries fills "{default}", "{low}" and "{high}" from the
 * targets as they stand when it is called. refuseOptions and answerAsked print and give the exit
 * status, 2 or 0.
 */
#include "host/shared/options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The width the usage gives a name and its placeholder before the help: at
// least this, more when the longest of a table needs it.
constexpr std::size_t narrowestLeftColumn = 13;

struct BuiltIn {
  const char* name;
  const char* help;
};

constexpr BuiltIn helpOption{"--help", "this text"};
constexpr BuiltIn versionOption{"--version", "the version of vorex"};

// low and high are doubles so one rule's range serves both kinds. errno catches overflow, and end
// must reach the terminator, so "", "12x" and "1.5" fail; value is left as it was on failure.
bool readWhole(const char* text, double low, double high, int& value) {
  errno = 0;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || n < low || n > high) return false;
  value = static_cast<int>(n);
  return true;
}

// strtod also reads forms such as "1e3", "inf" and "nan"; isfinite turns away the last two, and a
// nan would pass the range comparisons.
bool readSeconds(const char* text, double low, double high, double& value) {
  errno = 0;
  char* end = nullptr;
  const double seconds = std::strtod(text, &end);
  if (end == text || *end != '\0' || errno != 0 || !std::isfinite(seconds)) return false;
  if (seconds < low || seconds > high) return false;
  value = seconds;
  return true;
}

// Split at the first 'x', each side is checked against its own range, and both targets are written
// only when both sides read, so "640x" leaves them unchanged.
bool readSize(const OptionRule& rule, const char* text, int& width, int& height) {
  const char* cross = std::strchr(text, 'x');
  if (!cross) return false;
  const std::string w(text, cross);
  int readWidth = 0;
  int readHeight = 0;
  if (!readWhole(w.c_str(), rule.low, rule.high, readWidth) ||
      !readWhole(cross + 1, rule.lowHeight, rule.highHeight, readHeight)) {
    return false;
  }
  width = readWidth;
  height = readHeight;
  return true;
}

bool isChoice(const char* words, const char* text) {
  const std::size_t length = std::strlen(text);
  for (const char* word = words; *word;) {
    const char* bar = std::strchr(word, '|');
    const std::size_t wordLength = bar ? static_cast<std::size_t>(bar - word) : std::strlen(word);
    // The text must equal a whole word, so "off" does not choose "offscreen", and an empty text
    // matches nothing.
    if (length > 0 && wordLength == length && std::strncmp(word, text, length) == 0) return true;
    if (!bar) break;
    word = bar + 1;
  }
  return false;
}

// "offscreen|window" as "offscreen or window"; "a|b|c" as "a, b or c".
std::string choiceList(const char* words) {
  const char* last = std::strrchr(words, '|');
  std::string list;
  for (const char* c = words; *c; ++c) {
    if (*c != '|') list += *c;
    else list += c == last ? " or " : ", ";
  }
  return list;
}

// Whole values without an exponent or a trailing ".0": 1000000, 202, 0.5.
std::string numberText(double value) {
  char text[32];
  // Whole values under 1e15 print every digit with %.0f; fractions and larger values go through
  // %g, as 0.5 or 1e+15.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%g", value);
  }
  return text;
}

std::string sizeText(double width, double height) { return numberText(width) + "x" + numberText(height); }

// Whether both sides of a size have the one range, said as "each from low to high".
bool squareRange(const OptionRule& rule) { return rule.low == rule.lowHeight && rule.high == rule.highHeight; }

// What the option wants, for the message when a value is not that.
std::string wanted(const OptionRule& rule) {
  switch (rule.kind) {
    case OptionKind::whole:
      return "a whole number from " + numberText(rule.low) + " to " + numberText(rule.high);
    case OptionKind::seconds:
      return "seconds from " + numberText(rule.low) + " to " + numberText(rule.high);
    case OptionKind::choice:
      return choiceList(rule.placeholder);
    case OptionKind::size:
      // With one range for both sides the message names it once; otherwise each end is a size,
      // such as "from 1x1 to 4096x2160".
      if (squareRange(rule)) {
        return "WIDTHxHEIGHT, each from " + numberText(rule.low) + " to " + numberText(rule.high);
      }
      return "WIDTHxHEIGHT from " + sizeText(rule.low, rule.lowHeight) + " to " + sizeText(rule.high, rule.highHeight);
    case OptionKind::flag:
    case OptionKind::text:
      break;
  }
  return "a value";
}

bool storeValue(const OptionRule& rule, const char* text, const OptionTarget& target) {
  // Each kind writes through its own target pointer (whole, with height for a size; seconds;
  // text), which must be set for the rule's kind. Flags are settled in readOptions before this is
  // reached.
  switch (rule.kind) {
    case OptionKind::whole:
      return readWhole(text, rule.low, rule.high, *target.whole);
    case OptionKind::seconds:
      return readSeconds(text, rule.low, rule.high, *target.seconds);
    case OptionKind::size:
      return readSize(rule, text, *target.whole, *target.height);
    case OptionKind::choice:
      if (!isChoice(rule.placeholder, text)) return false;
      *target.text = text;
      return true;
    case OptionKind::text:
      *target.text = text;
      return true;
    case OptionKind::flag:
      break;
  }
  return false;
}

bool reject(std::string& message, const std::string& why) {
  message = why;
  return false;
}

// The value before reading, as "{default}" shows it.
std::string defaultText(const OptionRule& rule, const OptionTarget& target) {
  switch (rule.kind) {
    case OptionKind::whole:
      return std::to_string(*target.whole);
    case OptionKind::seconds:
      return numberText(*target.seconds);
    case OptionKind::size:
      return std::to_string(*target.whole) + "x" + std::to_string(*target.height);
    case OptionKind::text:
    case OptionKind::choice:
      return *target.text;
    case OptionKind::flag:
      break;
  }
  return "";
}

std::string filledHelp(const OptionRule& rule, const OptionTarget& target) {
  // A size with different ranges per side shows {low} and {high} as sizes, "1x1"; any other rule
  // shows single numbers.
  const bool bothSides = rule.kind == OptionKind::size && !squareRange(rule);
  const struct {
    const char* mark;
    std::string value;
  } marks[] = {
      {"{default}", defaultText(rule, target)},
      {"{low}", bothSides ? sizeText(rule.low, rule.lowHeight) : numberText(rule.low)},
      {"{high}", bothSides ? sizeText(rule.high, rule.highHeight) : numberText(rule.high)},
  };
  std::string help = rule.help;
  for (const auto& mark : marks) {
    const std::size_t length = std::strlen(mark.mark);
    for (std::size_t at = help.find(mark.mark); at != std::string::npos; at = help.find(mark.mark, at)) {
      help.replace(at, length, mark.value);
      at += mark.value.size();
    }
  }
  return help;
}

std::string leftPart(const OptionRule& rule) {
  std::string left = rule.name;
  // A choice's placeholder is its word list, shown with its bars, as "offscreen|window".
  if (rule.kind != OptionKind::flag) left += std::string(" ") + rule.placeholder;
  return left;
}

// "  --fps N        frames per second": the help's later lines under its first.
void appendEntry(std::string& lines, const std::string& left, const std::string& help, std::size_t column) {
  // optionLines makes column at least the longest left part plus 2, so the padding never goes
  // negative; later help lines sit under the first, past the two leading spaces and the column.
  lines += "  " + left + std::string(column - left.size(), ' ');
  const std::string indent(2 + column, ' ');
  std::size_t start = 0;
  for (std::size_t end = help.find('\n'); ; end = help.find('\n', start)) {
    if (start > 0) lines += indent;
    lines += help.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\n";
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

// An argument as a name and, in the "--name=value" form, its value (split
// at the first '=', so a value may hold more).
struct Word {
  std::string name;
  const char* value; // null: the value, if any, is the next argument
};

Word splitWord(const char* argument) {
  Word word{argument, nullptr};
  const std::size_t equals = word.name.find('=');
  // Only a name starting with "--" is split: "--size=640x480" gives "--size" and "640x480",
  // "--a=b=c" keeps "b=c" as the value, and "-h=1" stays one name.
  if (word.name.rfind("--", 0) == 0 && equals != std::string::npos) {
    word.value = argument + equals + 1;
    word.name.resize(equals);
  }
  return word;
}

// What --help, -h or --version marks; null for any other name.
bool* builtInFlag(const std::string& name, OptionsAsked& asked) {
  if (name == helpOption.name || name == "-h") return &asked.help;
  if (name == versionOption.name) return &asked.version;
  return nullptr;
}

// The index of the rule of this name; count when there is none.
std::size_t findRule(const OptionRule* rules, std::size_t count, const std::string& name) {
  for (std::size_t r = 0; r < count; ++r) {
    if (name == rules[r].name) return r;
  }
  return count;
}

} // namespace

bool readOptions(int argc, char** argv, const OptionRule* rules, const OptionTarget* targets, std::size_t count,
                 OptionsAsked& asked, std::string& message) {
  // Arguments are taken in order and the first refusal returns at once; targets stored before it
  // keep their new values.
  for (int i = 1; i < argc; ++i) {
    const Word word = splitWord(argv[i]);
    const std::string& name = word.name;
    const char* value = word.value;
    bool* builtIn = builtInFlag(name, asked);
    const std::size_t found = builtIn ? count : findRule(rules, count, name);
    if (!builtIn && found == count) return reject(message, "unknown option '" + name + "'");
    // For a flag rule, given must be set, as it is written unchecked. "--help=x" is refused, while
    // "--help x" leaves x to be read as the next argument.
    if (builtIn || rules[found].kind == OptionKind::flag) {
      if (value) return reject(message, name + " takes no value");
      *(builtIn ? builtIn : targets[found].given) = true;
      continue;
    }
    const OptionRule& rule = rules[found];
    if (!value) {
      if (i + 1 >= argc) return reject(message, name + " needs a value");
      // The next argument is taken even when it starts with "--": "--fps --help" reads "--help" as
      // the value.
      value = argv[++i];
    }
    if (rule.kind == OptionKind::text && *value == '\0') return reject(message, name + " needs a non-empty value");
    if (!storeValue(rule, value, targets[found])) {
      return reject(message, name + " wants " + wanted(rule) + ", not '" + value + "'");
    }
    if (targets[found].given) *targets[found].given = true;
  }
  return true;
}

std::vector<OptionEntry> optionEntries(const OptionRule* rules, const OptionTarget* targets, std::size_t count) {
  std::vector<OptionEntry> entries;
  for (std::size_t r = 0; r < count; ++r) {
    // A rule without help is still read but left out of the usage.
    if (rules[r].help) entries.push_back({leftPart(rules[r]), filledHelp(rules[r], targets[r])});
  }
  return entries;
}

std::string optionLines(const std::vector<OptionEntry>& entries) {
  // The column is the widest left part, at least 13, plus a gap of 2; --help and --version follow
  // the table in that same column.
  std::size_t column = narrowestLeftColumn;
  for (const OptionEntry& entry : entries) column = std::max(column, entry.left.size());
  column += 2;
  std::string lines;
  for (const OptionEntry& entry : entries) appendEntry(lines, entry.left, entry.help, column);
  for (const BuiltIn& builtIn : {helpOption, versionOption}) appendEntry(lines, builtIn.name, builtIn.help, column);
  return lines;
}

int refuseOptions(const char* program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program, message.c_str(), program);
  return 2;
}

int answerAsked(const OptionsAsked& asked, const char* program, const char* version, const std::string& usage) {
  // help wins when both were asked; either way the status is 0.
  if (asked.help) {
    std::fputs(usage.c_str(), stdout);
  } else {
    std::printf("%s %s\n", program, version);
  }
  return 0;
}
