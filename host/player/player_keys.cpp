/*
 * Finds rows of the playerKeys table by character or special key, names keys for the lists, fills
 * the number marks in the table's texts and groups rows into list lines. keyUsageLines measures
 * the widest joined label, pads every label to that column plus a gap, and wraps each line's text
 * under it.
 */
#include "host/player/player_keys.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "host/player/player.h"

namespace {

struct SpecialName {
  SpecialKey key;
  const char* name;
};

constexpr SpecialName specialNames[] = {
    {SpecialKey::left, "Left"},       {SpecialKey::right, "Right"}, {SpecialKey::pageUp, "Page Up"},
    {SpecialKey::pageDown, "Page Down"}, {SpecialKey::home, "Home"},   {SpecialKey::f11, "F11"},
    {SpecialKey::f12, "F12"},         {SpecialKey::altEnter, "Alt+Enter"}, {SpecialKey::mouseDrag, "mouse drag"},
};

// The lines as wide as the usage goes.
constexpr std::size_t usageWidth = 78;

// Words from `column` on, wrapped to usageWidth, the later lines indented to
// the column.
std::string wrapped(const std::string& text, std::size_t column) {
  std::string lines;
  std::size_t at = column;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::size_t length = end - start;
    // A word moves to a new line only when it is not the first after the column, so an overlong
    // word stays whole. At 70, a 7-letter word needs 70 + 1 + 7 = 78 and fits; an 8-letter one
    // wraps.
    if (at > column && at + 1 + length > usageWidth) {
      lines += "\n" + std::string(column, ' ');
      at = column;
    } else if (at > column) {
      lines += ' ';
      at += 1;
    }
    lines.append(text, start, length);
    at += length;
    start = end + 1;
  }
  return lines;
}

std::string numberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

} // namespace

const PlayerKey* findPlayerKey(unsigned char character) {
  for (const PlayerKey& key : playerKeys) {
    // Special rows hold character 0, so skipping them keeps a 0 byte from finding one.
    if (key.special != SpecialKey::none) continue;
    if (key.character == character) return &key;
    // Only a capital is folded: 'L' finds the 'l' row, while a row without anyCase answers its
    // exact character only.
    if (key.anyCase && std::isupper(character) && key.character == std::tolower(character)) return &key;
  }
  return nullptr;
}

const PlayerKey* findPlayerKey(SpecialKey special) {
  // Every character row has special none, so none would otherwise find the first of them.
  if (special == SpecialKey::none) return nullptr;
  for (const PlayerKey& key : playerKeys) {
    if (key.special == special) return &key;
  }
  return nullptr;
}

std::string keyLabel(const PlayerKey& key) {
  for (const SpecialName& special : specialNames) {
    if (special.key == key.special) return special.name;
  }
  if (key.character == ' ') return "Space";
  if (key.character == 27) return "ESC";
  // 'l' is shown as "L"; 'w', without anyCase, stays "w".
  const int shown = key.anyCase ? std::toupper(key.character) : key.character;
  return std::string(1, static_cast<char>(shown));
}

std::string keyText(const char* text) {
  const struct {
    const char* mark;
    std::string value;
  } marks[] = {
      {"{short}", numberText(shortSeek)},
      {"{long}", numberText(longSeek)},
      {"{fps}", numberText(seekFps)},
      {"{step}", numberText(cameraStep)},
  };
  std::string filled = text;
  for (const auto& mark : marks) {
    const std::size_t length = std::strlen(mark.mark);
    // Searching on past the inserted value fills every mark of a kind and never searches a value's
    // own text.
    for (std::size_t at = filled.find(mark.mark); at != std::string::npos; at = filled.find(mark.mark, at)) {
      filled.replace(at, length, mark.value);
      at += mark.value.size();
    }
  }
  return filled;
}

std::vector<KeyLine> keyLines() {
  std::vector<KeyLine> lines;
  for (std::size_t i = 0; i < std::size(playerKeys); ++i) {
    // The first row opens a line even without a description, so back() never meets an empty
    // vector; Right joins Left's line, making it {1, 2}.
    if (playerKeys[i].description || lines.empty()) {
      lines.push_back({i, 1});
    } else {
      lines.back().count += 1;
    }
  }
  return lines;
}

std::string keyLineLabel(const KeyLine& line, const char* between,
                         std::string (*shown)(const PlayerKey& key, const std::string& label)) {
  // Spaces join the keys only when every label is one character: "w a s d", but "Left, Right" with
  // ", " as between.
  bool characters = true;
  for (std::size_t i = line.first; i < line.first + line.count; ++i) {
    characters = characters && keyLabel(playerKeys[i]).size() == 1;
  }
  std::string label;
  for (std::size_t i = line.first; i < line.first + line.count; ++i) {
    if (i > line.first) label += characters ? " " : between;
    const std::string plain = keyLabel(playerKeys[i]);
    label += shown ? shown(playerKeys[i], plain) : plain;
  }
  return label;
}

std::string keyLineText(const KeyLine& line, bool detailed) {
  const PlayerKey& key = playerKeys[line.first];
  std::string text = keyText(key.description);
  if (detailed && key.detail) text += "; " + keyText(key.detail);
  return text;
}

std::string keyUsageLines(bool detailed) {
  const std::vector<KeyLine> lines = keyLines();
  std::size_t column = 0;
  for (const KeyLine& line : lines) column = std::max(column, keyLineLabel(line, ", ").size());
  column += 4; // the indent before the label, the gap after the widest
  std::string usage;
  for (const KeyLine& line : lines) {
    const std::string label = "  " + keyLineLabel(line, ", ");
    // The widest label, "Page Up, Page Down", is 18 characters, so column is 22 and "  Space" gets
    // 15 spaces of padding.
    usage += label + std::string(column - label.size(), ' ') + wrapped(keyLineText(line, detailed), column) + "\n";
  }
  return usage;
}
