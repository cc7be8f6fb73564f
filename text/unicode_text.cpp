/*
 * Counts, cuts and pads UTF-8 text by characters and by display cells, and isolates a line's
 * right-to-left run. Each walk skips the leading ASCII run by bytes and then decodes with
 * codePointAt, so a stray byte counts as one character of one cell.
 */
#include "text/unicode_text.hpp"

#include <algorithm>
#include <iterator>

#include "text/unicode_tables.hpp"
#include "text/utf8.hpp"
#include "text/visible_text.hpp"

namespace dayvane {

namespace {

// The ranges are sorted and disjoint, so only the range before the first one starting after the
// character can hold it: with {0x300, 0x36F} and {0x483, 0x489}, 0x301 is found in the first,
// 0x400 in none.
bool isIn(std::span<const CodePointRange> ranges, char32_t character) {
  const auto after = std::upper_bound(ranges.begin(), ranges.end(), character,
                                      [](char32_t c, const CodePointRange& range) { return c < range.first; });
  return after != ranges.begin() && character <= std::prev(after)->last;
}

std::size_t cellsOf(char32_t character) {
  // Checked first: a control character takes the one cell of the U+FFFD it is shown as, whatever
  // the tables hold.
  if (isControlCharacter(character)) return 1;
  if (isIn(noCellCharacters, character)) return 0;
  return isIn(twoCellCharacters, character) ? 2 : 1;
}

bool isRightToLeft(char32_t character) { return isIn(rightToLeftCharacters, character); }

bool isMark(char32_t character) { return isIn(markCharacters, character); }

}  // namespace

std::size_t characterCount(std::string_view text) {
  // An ASCII byte is one character: the usual text is counted by its bytes up to the first
  // other one.
  std::size_t at = asciiPrefixLength(text);
  std::size_t count = at;
  for (; at < text.size(); at += codePointAt(text, at).length) ++count;
  return count;
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
  // As in characterCount: the ASCII bytes before the cut are cut by bytes.
  std::size_t at = asciiPrefixLength(text.substr(0, count));
  // The ASCII bytes looked at are at most `count`, each one character; for "abé" and 3, "ab" is
  // taken by bytes, then é's two bytes are decoded.
  count -= at;
  for (; at < text.size() && count > 0; --count) at += codePointAt(text, at).length;
  return text.substr(0, at);
}

std::string fitToCharacters(std::string_view text, std::size_t count) {
  std::string field(firstCharacters(text, count));
  // Never negative, as firstCharacters counts characters the same way.
  field.append(count - characterCount(field), ' ');
  return field;
}

std::size_t displayCells(std::string_view text) {
  // Every ASCII character takes one cell, a control character too (see cellsOf).
  std::size_t cells = asciiPrefixLength(text);
  for (std::size_t at = cells; at < text.size();) {
    const CodePoint next = codePointAt(text, at);
    cells += cellsOf(next.character);
    at += next.length;
  }
  return cells;
}

std::string padToCells(std::string_view text, std::size_t cells) {
  const std::size_t end = text.find_last_not_of(' ');
  std::string padded(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
  const std::size_t taken = displayCells(padded);
  if (taken < cells) padded.append(cells - taken, ' ');
  return padded;
}

std::string isolatedRightToLeft(std::string_view line) {
  std::size_t first = std::string_view::npos;
  std::size_t end = 0;
  for (std::size_t at = 0; at < line.size();) {
    const CodePoint next = codePointAt(line, at);
    if (isRightToLeft(next.character)) {
      if (first == std::string_view::npos) first = at;
      end = at + next.length;
    } else if (first != std::string_view::npos && end == at && isMark(next.character)) {
      end = at + next.length;  // an accent on the last right-to-left letter stays inside
    }
    at += next.length;
  }
  if (first == std::string_view::npos) return std::string(line);
  std::string isolated(line.substr(0, first));
  isolated += kFirstStrongIsolate;
  isolated += line.substr(first, end - first);
  isolated += kPopDirectionalIsolate;
  isolated += line.substr(end);
  return isolated;
}

}  // namespace dayvane
