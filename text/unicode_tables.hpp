#pragma once
// The character classes the program's text is laid out by, as sorted, disjoint ranges of code
// points. Made at build time from libunistring's data (unicode_tables_tool.cpp), so that laying
// out a line needs no library loaded at start.
#include <span>

namespace dayvane {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

// Characters that take no cell on a fixed-pitch screen (combining accents, format characters).
extern const std::span<const CodePointRange> noCellCharacters;
// East Asian wide and full-width characters: two cells.
extern const std::span<const CodePointRange> twoCellCharacters;
// Right-to-left letters: the bidirectional classes R and AL.
extern const std::span<const CodePointRange> rightToLeftCharacters;
// Combining marks: the general category M.
extern const std::span<const CodePointRange> markCharacters;

}  // namespace dayvane
