#pragma once
// Files saved by a UTF-8 editor: "€ renewal" takes three bytes for "€", which would push the
// fixed columns of a record out of line. Such text is turned into Windows-1252, one byte per
// character, so the columns hold again.
#include <string>
#include <string_view>
#include <vector>

namespace dayvane {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Every line is valid UTF-8 and at least one holds a character of more than one byte. Plain
// ASCII is left out: it reads the same either way.
bool readsAsUtf8(const std::vector<std::string>& lines);

// Each UTF-8 character becomes its Windows-1252 byte, or "?" when the code page has none; a
// letter followed by a combining accent becomes the accented letter where the code page holds
// it ("e" + U+0308 -> "ë"). A byte that is not part of a valid sequence is kept as it stands.
std::string utf8ToCp1252(std::string_view bytes);

// Appends the character's UTF-8 bytes (one to four).
void appendUtf8(std::string& text, char32_t character);

}  // namespace dayvane
