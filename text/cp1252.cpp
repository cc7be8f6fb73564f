/*
 * Maps single Windows-1252 bytes to Unicode characters and back. Bytes outside 80-9F equal their
 * code point, and bytes in that range go through a 32-entry table. The reverse takes characters up
 * to FF outside that range as they are, and searches the table for any other.
 */
#include "text/cp1252.hpp"

#include <array>

namespace dayvane {

namespace {

// Bytes 80-9F; the rest of the code page is Latin-1 and maps to itself.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr bool inHighControls(char32_t value) { return value >= 0x80 && value <= 0x9F; }

}  // namespace

char32_t cp1252ToUnicode(unsigned char byte) {
  // Byte 0x41 gives U+0041 unchanged; byte 0x85 gives kHighControls[5].
  return inHighControls(byte) ? kHighControls[byte - 0x80] : char32_t{byte};
}

std::optional<unsigned char> unicodeToCp1252(char32_t character) {
  if (character <= 0xFF && !inHighControls(character)) {
    return static_cast<unsigned char>(character);
  }
  // The table's index plus 0x80 is the byte; a character not in the table gets nothing.
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == character) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

}  // namespace dayvane
