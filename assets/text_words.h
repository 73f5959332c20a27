// Word and number reading for the line-based text files (mesh files, the
// catalogue): words are separated by blanks, numbers are decimal.
#pragma once

// Copies the next word of text (the characters up to the next blank, tab or
// line end) into word, cut to capacity - 1 characters and NUL-terminated, and
// moves text past it. Returns the word's full length, 0 when there is none.
int takeWord(const char*& text, char* word, int capacity);

// Reads a decimal number from the start of text, stopping at the first
// character that cannot belong to it. False when there is no number there or
// it is not finite; value is then 0.
bool readDecimal(const char* text, double& value);

// value as a float when it is finite and inside the float range; false and 0
// otherwise.
bool fitsFloat(double value, float& result);
