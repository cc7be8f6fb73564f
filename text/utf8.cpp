/*
 * Decodes and encodes UTF-8 a character at a time, measures leading ASCII, tells UTF-8 from
 * Windows-1252 in an unmarked file, and turns Windows-1252 bytes into UTF-8. validCodePointAt is
 * the strict reading; codePointAt turns its failure into U+FFFD one byte long, so a walk over any
 * bytes moves on at every step.
 */
#include "text/utf8.hpp"

#include <cstdint>
#include <cstring>
#include <optional>

#include "text/cp1252.hpp"

namespace dayvane {

using Decoded = CodePoint;

std::optional<CodePoint> validCodePointAt(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t length = 0;
  char32_t character = 0;
  char32_t smallest = 0;
  // Lead bytes C0 and C1 could only start overlong two-byte forms, and F5 and above characters
  // past U+10FFFF, so they and the continuation bytes 80-BF start nothing.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, character = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, character = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, character = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (at + length > bytes.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    character = (character << 6) | (byte(at + i) & 0x3F);
  }
  // E0 80 80 decodes to 0, below its smallest three-byte value 0x800, so it is overlong; ED A0 80
  // decodes to U+D800, a surrogate.
  if (character < smallest || character > 0x10FFFF) return std::nullopt;
  if (character >= 0xD800 && character <= 0xDFFF) return std::nullopt;
  return Decoded{character, length};
}

CodePoint codePointAt(std::string_view bytes, std::size_t at) {
  if (const std::optional<CodePoint> valid = validCodePointAt(bytes, at)) return *valid;
  return CodePoint{kNoCharacter, 1};
}

std::size_t asciiPrefixLength(std::string_view bytes) {
  std::size_t at = 0;
  // Eight bytes at a time, then the last few one by one.
  for (std::uint64_t word = 0; at + 8 <= bytes.size(); at += 8) {
    std::memcpy(&word, bytes.data() + at, 8);
    // The mask holds each byte's top bit, so byte order does not matter; a word with a non-ASCII
    // byte is left for the byte loop, which finds its place.
    if ((word & 0x8080808080808080u) != 0) break;
  }
  while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80) ++at;
  return at;
}

bool readsAsUtf8(std::string_view line) {
  bool multiByte = false;
  for (std::size_t at = 0; at < line.size();) {
    at += asciiPrefixLength(line.substr(at));
    if (at == line.size()) break;
    const std::optional<Decoded> decoded = validCodePointAt(line, at);
    if (!decoded) return false;
    multiByte = multiByte || decoded->length > 1;
    at += decoded->length;
  }
  // Empty or plain ASCII text gives false.
  return multiByte;
}

void appendUtf8(std::string& text, char32_t character) {
  const auto add = [&](unsigned value) { text.push_back(static_cast<char>(value)); };
  if (character < 0x80) {
    add(character);
  } else if (character < 0x800) {
    // é, U+E9: C0 | 3 gives C3, then 80 | 29 gives A9.
    add(0xC0 | (character >> 6)), add(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    add(0xE0 | (character >> 12)), add(0x80 | ((character >> 6) & 0x3F)), add(0x80 | (character & 0x3F));
  } else {
    add(0xF0 | (character >> 18)), add(0x80 | ((character >> 12) & 0x3F));
    add(0x80 | ((character >> 6) & 0x3F)), add(0x80 | (character & 0x3F));
  }
}

std::string cp1252ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);  // room for a few characters of two or three bytes
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // ASCII stands for itself in both: copied a run at a time, only the other bytes looked up.
    const std::size_t ascii = asciiPrefixLength(bytes.substr(at));
    text.append(bytes.substr(at, ascii));
    at += ascii;
    if (at == bytes.size()) break;
    // Only this one non-ASCII byte is converted; the loop's ++at then steps past it.
    appendUtf8(text, cp1252ToUnicode(static_cast<unsigned char>(bytes[at])));
  }
  return text;
}

}  // namespace dayvane
