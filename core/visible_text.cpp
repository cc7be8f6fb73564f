/*
 * Converts Windows-1252 bytes to UTF-8, one character per byte, each passed through
 * cp1252ToUnicode and visibleCharacter.
 */
#include "core/visible_text.hpp"

#include "core/cp1252.hpp"
#include "core/utf8.hpp"

namespace dayvane {

std::string visibleUtf8(std::string_view cp1252) {
  std::string text;
  // Reserves the byte count, the least the result can need.
  text.reserve(cp1252.size());
  for (const char byte : cp1252) appendUtf8(text, visibleCharacter(cp1252ToUnicode(static_cast<unsigned char>(byte))));
  return text;
}

}  // namespace dayvane
