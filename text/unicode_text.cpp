#include "text/unicode_text.hpp"

#include <unictype.h>
#include <uninorm.h>
#include <unistr.h>
#include <uniwidth.h>

#include <cstdlib>
#include <memory>

#include "text/utf8.hpp"
#include "text/visible_text.hpp"

namespace dayvane {

namespace {

const std::uint8_t* bytesOf(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

std::size_t cellsOf(char32_t character) {
  if (isControlCharacter(character)) return 1;
  const int width = uc_width(character, "UTF-8");
  return width < 0 ? 1 : static_cast<std::size_t>(width);
}

bool isRightToLeft(char32_t character) {
  const int bidi = uc_bidi_category(character);
  return bidi == UC_BIDI_R || bidi == UC_BIDI_AL;
}

bool isMark(char32_t character) { return uc_is_general_category(character, UC_CATEGORY_M); }

}  // namespace

std::string composed(std::string_view text) {
  // ASCII is composed already; libunistring's normalizing is for the other characters.
  if (asciiPrefixLength(text) == text.size() || u8_check(bytesOf(text), text.size()) != nullptr) return std::string(text);
  std::size_t length = 0;
  std::unique_ptr<std::uint8_t, decltype(&std::free)> normal(
      u8_normalize(UNINORM_NFC, bytesOf(text), text.size(), nullptr, &length), &std::free);
  if (!normal) return std::string(text);
  return std::string(reinterpret_cast<const char*>(normal.get()), length);
}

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
  count -= at;
  for (; at < text.size() && count > 0; --count) at += codePointAt(text, at).length;
  return text.substr(0, at);
}

std::string fitToCharacters(std::string_view text, std::size_t count) {
  const std::string whole = composed(text);
  std::string field(firstCharacters(whole, count));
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
