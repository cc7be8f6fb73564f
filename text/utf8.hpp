#pragma once
// UTF-8, the form the program holds every text in. Text read from a file may hold a byte that
// is no part of a valid sequence (a UTF-8 file is kept as it stands): it counts as one
// character, shown as U+FFFD, and is written back as the byte it was.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dayvane {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr char32_t kNoCharacter = 0xFFFD;

struct CodePoint {
  char32_t character;
  std::size_t length;  // in bytes
};

// The character at `at` when a valid UTF-8 sequence starts there: no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
std::optional<CodePoint> validCodePointAt(std::string_view bytes, std::size_t at);
// The same, or U+FFFD one byte long for a byte that starts no valid sequence.
CodePoint codePointAt(std::string_view bytes, std::size_t at);

// How many bytes at the start are ASCII (below 0x80): the usual text, which every reading of
// it (UTF-8, Windows-1252, one character per byte) takes the same way.
std::size_t asciiPrefixLength(std::string_view bytes);

// Valid UTF-8 that holds at least one character of more than one byte. Plain ASCII is left
// out: it reads the same as Windows-1252.
bool readsAsUtf8(std::string_view bytes);

// Each Windows-1252 byte as its UTF-8 character.
std::string cp1252ToUtf8(std::string_view bytes);

// One character's UTF-8 bytes after `text`.
void appendUtf8(std::string& text, char32_t character);

}  // namespace dayvane
