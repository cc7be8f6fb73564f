#pragma once
// Characters as people count them and as a fixed-pitch screen lays them out, for UTF-8 text:
// the columns of a record counted in characters, display cells, and the isolate that keeps a
// right-to-left name from reordering the numbers beside it. The character classes behind these
// are libunistring's, read into tables at build time (unicode_tables.hpp).
#include <cstddef>
#include <string>
#include <string_view>

namespace dayvane {

// The characters (code points; a stray byte counts as one) in the text.
std::size_t characterCount(std::string_view text);
// The first `count` characters of the text (all of it when it has fewer).
std::string_view firstCharacters(std::string_view text, std::size_t count);

// Cut to `count` characters and filled with blanks to that many. The text comes composed (NFC)
// from wherever it was typed or read: the windows compose what they take in.
std::string fitToCharacters(std::string_view text, std::size_t count);

// The cells the text takes in a fixed-pitch font: two for an East Asian wide or full-width
// character, none for a combining accent or a format character, one for any other (a control
// character too: it is shown as U+FFFD).
std::size_t displayCells(std::string_view text);

// The text without its trailing blanks, filled with blanks to `cells` display cells; a text
// wider than that is kept whole.
std::string padToCells(std::string_view text, std::size_t cells);

inline constexpr std::string_view kFirstStrongIsolate = "\u2068";
inline constexpr std::string_view kPopDirectionalIsolate = "\u2069";

// For the screen only: a line holding right-to-left letters (Arabic, Hebrew) with the part from
// the first of them to the last (and its accents) between U+2068 and U+2069, so that the name
// keeps its own order without pulling the numbers after it out of place. Any other line as
// it is.
std::string isolatedRightToLeft(std::string_view line);

}  // namespace dayvane
