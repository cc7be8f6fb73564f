/*
 * Converts between UTF-16 with a byte-order mark and the program's UTF-8, reading byte pairs as
 * units in the marked order and joining or splitting surrogate pairs for characters above U+FFFF.
 */
#include "text/utf16.hpp"

#include "text/utf8.hpp"

namespace dayvane {

namespace {

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string utf16ToUtf8(std::string_view bytes) {
  // Any mark but FE FF, FF FE included, reads as little-endian; the first two bytes are dropped as
  // the mark.
  const bool bigEndian = bytes.starts_with(kUtf16BigEndianMark);
  bytes.remove_prefix(2);
  const auto unitAt = [&](std::size_t at) -> char32_t {
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[i])); };
    return bigEndian ? (byte(at) << 8) | byte(at + 1) : byte(at) | (byte(at + 1) << 8);
  };
  std::string text;
  text.reserve(bytes.size() / 2);
  std::size_t at = 0;
  for (; at + 2 <= bytes.size(); at += 2) {
    const char32_t unit = unitAt(at);
    if (isHighSurrogate(unit) && at + 4 <= bytes.size() && isLowSurrogate(unitAt(at + 2))) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600; the extra step skips the low
      // unit.
      appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(at + 2) - 0xDC00));
      at += 2;
    } else {
      appendUtf8(text, isHighSurrogate(unit) || isLowSurrogate(unit) ? kNoCharacter : unit);
    }
  }
  // An odd last byte is what the two-byte steps leave over.
  if (at < bytes.size()) appendUtf8(text, kNoCharacter);
  return text;
}

std::string utf8ToUtf16(std::string_view text, bool bigEndian) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  const auto addUnit = [&](char32_t unit) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
  };
  for (std::size_t at = 0; at < text.size();) {
    const CodePoint next = codePointAt(text, at);
    at += next.length;
    if (next.character < 0x10000) {
      addUnit(next.character);
    } else {
      // U+1F600 less 0x10000 is 0xF600: its top ten bits 0x3D and low ten bits 0x200 give D83D
      // DE00.
      addUnit(0xD800 + ((next.character - 0x10000) >> 10));
      addUnit(0xDC00 + ((next.character - 0x10000) & 0x3FF));
    }
  }
  return bytes;
}

}  // namespace dayvane
