/*
 * Decides whether lines are UTF-8, converts UTF-8 to Windows-1252 bytes and encodes single
 * characters as UTF-8. decodeAt checks one sequence at a time for both readers: readsAsUtf8
 * rejects the lines at the first invalid sequence, while utf8ToCp1252 copies invalid bytes through
 * unchanged. When a letter is followed by a combining accent, the pair is folded into the accented
 * letter listed in kCompositions before mapping, and a character Windows-1252 lacks becomes "?".
 */
#include "core/utf8.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/cp1252.hpp"

namespace dayvane {

namespace {

// One character and the number of bytes it took, 1 to 4.
struct Decoded {
  char32_t character;
  std::size_t length;
};

// The character at `at` when a valid UTF-8 sequence starts there: no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
std::optional<Decoded> decodeAt(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t length = 0;
  char32_t character = 0;
  char32_t smallest = 0;
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would pass U+10FFFF, so
  // these ranges leave them out.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, character = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, character = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, character = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is invalid, so nothing is read past the end.
  if (at + length > bytes.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    character = (character << 6) | (byte(at + i) & 0x3F);
  }
  // smallest catches overlong forms the lead byte lets through: E0 80 80 decodes to 0, below
  // 0x800, and is refused.
  if (character < smallest || character > 0x10FFFF) return std::nullopt;
  if (character >= 0xD800 && character <= 0xDFFF) return std::nullopt;
  return Decoded{character, length};
}

struct Composition {
  char32_t base;
  char32_t accent;
  char32_t composed;
};

// The accented letters Windows-1252 holds, as a letter and a combining accent.
constexpr std::array<Composition, 58> kCompositions = {{
    {U'A', 0x300, U'À'}, {U'A', 0x301, U'Á'}, {U'A', 0x302, U'Â'}, {U'A', 0x303, U'Ã'},
    {U'A', 0x308, U'Ä'}, {U'A', 0x30A, U'Å'}, {U'C', 0x327, U'Ç'}, {U'E', 0x300, U'È'},
    {U'E', 0x301, U'É'}, {U'E', 0x302, U'Ê'}, {U'E', 0x308, U'Ë'}, {U'I', 0x300, U'Ì'},
    {U'I', 0x301, U'Í'}, {U'I', 0x302, U'Î'}, {U'I', 0x308, U'Ï'}, {U'N', 0x303, U'Ñ'},
    {U'O', 0x300, U'Ò'}, {U'O', 0x301, U'Ó'}, {U'O', 0x302, U'Ô'}, {U'O', 0x303, U'Õ'},
    {U'O', 0x308, U'Ö'}, {U'U', 0x300, U'Ù'}, {U'U', 0x301, U'Ú'}, {U'U', 0x302, U'Û'},
    {U'U', 0x308, U'Ü'}, {U'Y', 0x301, U'Ý'}, {U'Y', 0x308, U'Ÿ'}, {U'S', 0x30C, U'Š'},
    {U'Z', 0x30C, U'Ž'}, {U'a', 0x300, U'à'}, {U'a', 0x301, U'á'}, {U'a', 0x302, U'â'},
    {U'a', 0x303, U'ã'}, {U'a', 0x308, U'ä'}, {U'a', 0x30A, U'å'}, {U'c', 0x327, U'ç'},
    {U'e', 0x300, U'è'}, {U'e', 0x301, U'é'}, {U'e', 0x302, U'ê'}, {U'e', 0x308, U'ë'},
    {U'i', 0x300, U'ì'}, {U'i', 0x301, U'í'}, {U'i', 0x302, U'î'}, {U'i', 0x308, U'ï'},
    {U'n', 0x303, U'ñ'}, {U'o', 0x300, U'ò'}, {U'o', 0x301, U'ó'}, {U'o', 0x302, U'ô'},
    {U'o', 0x303, U'õ'}, {U'o', 0x308, U'ö'}, {U'u', 0x300, U'ù'}, {U'u', 0x301, U'ú'},
    {U'u', 0x302, U'û'}, {U'u', 0x308, U'ü'}, {U'y', 0x301, U'ý'}, {U'y', 0x308, U'ÿ'},
    {U's', 0x30C, U'š'}, {U'z', 0x30C, U'ž'},
}};

// A linear search of the 58 pairs; nothing when the letter and accent are not listed together.
std::optional<char32_t> composed(char32_t base, char32_t accent) {
  const auto* match = std::find_if(kCompositions.begin(), kCompositions.end(), [&](const Composition& c) {
    return c.base == base && c.accent == accent;
  });
  if (match == kCompositions.end()) return std::nullopt;
  return match->composed;
}

// fallback stands in whenever unicodeToCp1252 gives no byte.
char cp1252Or(char32_t character, char fallback) {
  const std::optional<unsigned char> byte = unicodeToCp1252(character);
  return byte ? static_cast<char>(*byte) : fallback;
}

}  // namespace

bool readsAsUtf8(const std::vector<std::string>& lines) {
  bool multiByte = false;
  for (const std::string& line : lines) {
    for (std::size_t at = 0; at < line.size();) {
      // Plain ASCII is the common case: taken eight bytes at a time.
      std::uint64_t word = 0;
      // Eight bytes with no high bit set are all ASCII and skipped together; memcpy reads them
      // whatever their alignment.
      if (at + 8 <= line.size() && (std::memcpy(&word, line.data() + at, 8), (word & 0x8080808080808080u) == 0)) {
        at += 8;
        continue;
      }
      if (static_cast<unsigned char>(line[at]) < 0x80) {
        ++at;
        continue;
      }
      const std::optional<Decoded> decoded = decodeAt(line, at);
      if (!decoded) return false;
      multiByte = multiByte || decoded->length > 1;
      at += decoded->length;
    }
  }
  // Pure ASCII gives false: it reads the same either way, so only a valid multi-byte character
  // counts as UTF-8.
  return multiByte;
}

std::string utf8ToCp1252(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  // No decoded character can equal this, since decodeAt stops at U+10FFFF.
  constexpr char32_t kNone = 0xFFFFFFFF;
  char32_t previous = kNone;  // the character just written, when it was a valid one
  for (std::size_t at = 0; at < bytes.size();) {
    const std::optional<Decoded> decoded = decodeAt(bytes, at);
    if (!decoded) {
      // An invalid byte is kept as it is, taken for a Windows-1252 byte, and no following accent
      // may join it.
      text.push_back(bytes[at++]);
      previous = kNone;
      continue;
    }
    at += decoded->length;
    if (previous != kNone) {
      // Trace: "e" was written, then U+0301 arrives; the pair gives é, whose byte 0xE9 replaces
      // the "e". A second accent finds no pair for é and is mapped on its own.
      if (const std::optional<char32_t> accented = composed(previous, decoded->character)) {
        text.back() = cp1252Or(*accented, '?');
        previous = *accented;
        continue;
      }
    }
    text.push_back(cp1252Or(decoded->character, '?'));
    previous = decoded->character;
  }
  return text;
}

// Trace: U+00E9 is below 0x800, so two bytes: 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
void appendUtf8(std::string& text, char32_t character) {
  const auto add = [&](unsigned value) { text.push_back(static_cast<char>(value)); };
  if (character < 0x80) {
    add(character);
  } else if (character < 0x800) {
    add(0xC0 | (character >> 6)), add(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    add(0xE0 | (character >> 12)), add(0x80 | ((character >> 6) & 0x3F)), add(0x80 | (character & 0x3F));
  } else {
    add(0xF0 | (character >> 18)), add(0x80 | ((character >> 12) & 0x3F));
    add(0x80 | ((character >> 6) & 0x3F)), add(0x80 | (character & 0x3F));
  }
}

}  // namespace dayvane
