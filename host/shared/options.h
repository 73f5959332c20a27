// The command line of every program that takes options, read against one
// table the program declares: for each option its name, its kind, the range
// it allows, the placeholder and help the usage shows, and the member of the
// program's options record its value goes to. The usage is built from the
// same table, so what a program accepts and what it lists cannot drift apart.
// --help (or -h) and --version need no row: every program answers them alike.
//
//   struct Options { int fps = 60; std::string data = "."; };
//   constexpr Option<Options> options[] = {
//       wholeOption("--fps", &Options::fps, 1, 1000, "N", "frames per second (default {default})"),
//       textOption("--data", &Options::data, "DIR", "the show's data folder"),
//   };
//   parseOptions(argc, argv, options, record, asked, message);
//
// Both "--name value" and "--name=value" are read. Needs nothing but the
// standard library, so every host (the page too) can read its options so.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class OptionKind {
  flag,    // no value: given or not
  whole,   // a whole number in [low, high]
  seconds, // a number of seconds in [low, high]
  text,    // any text but the empty one
  choice,  // one of the words of the placeholder, which are split by '|'
  size,    // WIDTHxHEIGHT, each side whole and in its range
};

// What an option is, whatever record it fills.
struct OptionRule {
  const char* name; // "--fps"
  OptionKind kind;
  double low; // the range: of the number, or of a size's width
  double high;
  double lowHeight; // of a size's height
  double highHeight;
  const char* placeholder; // the value as the usage shows it: "N", "WxH", "offscreen|window"
  // One or more lines for the usage; "{default}", "{low}" and "{high}" stand
  // for the value before reading and the range. Null: a row left unlisted.
  const char* help;
};

// Where an option's value goes, in one record: the members its kind uses.
struct OptionTarget {
  int* whole = nullptr;  // a whole number, or a size's width
  int* height = nullptr; // a size's height
  double* seconds = nullptr;
  std::string* text = nullptr; // text and choice
  bool* given = nullptr;       // set when the option is given (all a flag does)
};

// A row of a program's table: the rule and the members of Record it fills.
// Made by the functions below, so the kind always matches the members.
template <typename Record>
struct Option {
  OptionRule rule;
  int Record::*whole;
  int Record::*height;
  double Record::*seconds;
  std::string Record::*text;
  bool Record::*given;
};

struct OptionSize {
  int width;
  int height;
};

// What the command line asked of the program rather than of its work.
struct OptionsAsked {
  bool help = false;    // --help or -h
  bool version = false; // --version
};

template <typename Record>
constexpr Option<Record> flagOption(const char* name, bool Record::*set, const char* help) {
  return {{name, OptionKind::flag, 0, 0, 0, 0, "", help}, nullptr, nullptr, nullptr, nullptr, set};
}

template <typename Record>
constexpr Option<Record> wholeOption(const char* name, int Record::*place, int low, int high, const char* placeholder,
                                     const char* help, bool Record::*given = nullptr) {
  return {{name, OptionKind::whole, double(low), double(high), 0, 0, placeholder, help},
          place, nullptr, nullptr, nullptr, given};
}

template <typename Record>
constexpr Option<Record> secondsOption(const char* name, double Record::*place, double low, double high,
                                       const char* placeholder, const char* help, bool Record::*given = nullptr) {
  return {{name, OptionKind::seconds, low, high, 0, 0, placeholder, help}, nullptr, nullptr, place, nullptr, given};
}

template <typename Record>
constexpr Option<Record> textOption(const char* name, std::string Record::*place, const char* placeholder,
                                    const char* help, bool Record::*given = nullptr) {
  return {{name, OptionKind::text, 0, 0, 0, 0, placeholder, help}, nullptr, nullptr, nullptr, place, given};
}

// words: the allowed values split by '|', "offscreen|window"; the usage
// shows them as the placeholder.
template <typename Record>
constexpr Option<Record> choiceOption(const char* name, std::string Record::*place, const char* words,
                                      const char* help, bool Record::*given = nullptr) {
  return {{name, OptionKind::choice, 0, 0, 0, 0, words, help}, nullptr, nullptr, nullptr, place, given};
}

template <typename Record>
constexpr Option<Record> sizeOption(const char* name, int Record::*width, int Record::*height, OptionSize low,
                                    OptionSize high, const char* placeholder, const char* help,
                                    bool Record::*given = nullptr) {
  return {{name, OptionKind::size, double(low.width), double(high.width), double(low.height), double(high.height),
           placeholder, help},
          width, height, nullptr, nullptr, given};
}

// The table-free reading and usage that the templates below hand their
// rows to: rules[i]'s value goes to targets[i]. Reads argv[1] on; on an
// unknown option, a missing value or one that is not of the option's kind
// and range, returns false with a one-line reason in message. --help and
// --version take no value and only mark asked.
bool readOptions(int argc, char** argv, const OptionRule* rules, const OptionTarget* targets, std::size_t count,
                 OptionsAsked& asked, std::string& message);

// A listed rule as the usage shows it, for the lists made from a table
// elsewhere (tools/docs): "--from S" and its help, the marks filled in, its
// lines as the usage breaks them.
struct OptionEntry {
  std::string left;
  std::string help;
};
std::vector<OptionEntry> optionEntries(const OptionRule* rules, const OptionTarget* targets, std::size_t count);

// The usage lines of the entries, then of --help and --version.
std::string optionLines(const std::vector<OptionEntry>& entries);

// Says the reason on standard error with how to get the usage; returns the
// exit status of a bad command line, 2.
int refuseOptions(const char* program, const std::string& message);

// Answers --help with the usage and --version with "program version" on
// standard output; returns the exit status, 0.
int answerAsked(const OptionsAsked& asked, const char* program, const char* version, const std::string& usage);

template <typename Record>
OptionTarget optionTarget(const Option<Record>& option, Record& record) {
  OptionTarget target;
  if (option.whole) target.whole = &(record.*option.whole);
  if (option.height) target.height = &(record.*option.height);
  if (option.seconds) target.seconds = &(record.*option.seconds);
  if (option.text) target.text = &(record.*option.text);
  if (option.given) target.given = &(record.*option.given);
  return target;
}

// A table's rules, and the members of record its rows fill, side by side.
template <typename Record, std::size_t count>
void splitTable(const Option<Record> (&table)[count], Record& record, OptionRule (&rules)[count],
                OptionTarget (&targets)[count]) {
  for (std::size_t i = 0; i < count; ++i) {
    rules[i] = table[i].rule;
    targets[i] = optionTarget(table[i], record);
  }
}

// Reads the command line into record by the table (see readOptions).
template <typename Record, std::size_t count>
bool parseOptions(int argc, char** argv, const Option<Record> (&table)[count], Record& record, OptionsAsked& asked,
                  std::string& message) {
  OptionRule rules[count];
  OptionTarget targets[count];
  splitTable(table, record, rules, targets);
  return readOptions(argc, argv, rules, targets, count, asked, message);
}

// The listed options of a table with the defaults of a fresh record.
template <typename Record, std::size_t count>
std::vector<OptionEntry> listOptions(const Option<Record> (&table)[count]) {
  Record defaults{};
  OptionRule rules[count];
  OptionTarget targets[count];
  splitTable(table, defaults, rules, targets);
  return optionEntries(rules, targets, count);
}

// A program's usage: its heading, a line (or more) per listed option with the
// defaults of a fresh record, and its closing paragraphs.
template <typename Record, std::size_t count>
std::string optionUsage(const char* heading, const Option<Record> (&table)[count], const char* closing) {
  return heading + optionLines(listOptions(table)) + closing;
}
