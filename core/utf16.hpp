#pragma once
// Files saved as UTF-16 with a byte-order mark, as some Windows editors save them: two bytes or
// more to each character, NUL bytes between the letters of plain text. Such text is decoded to
// UTF-8 and from there read like any UTF-8 file (utf8.hpp).
#include <string>
#include <string_view>

namespace dayvane {

inline constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// Starts with either byte-order mark. Without one, nothing is taken for UTF-16.
bool startsAsUtf16(std::string_view bytes);

// The text after the byte-order mark, in the order the mark gives, as UTF-8. A surrogate
// without its partner, and an odd last byte, become U+FFFD (which Windows-1252 shows as "?").
std::string utf16ToUtf8(std::string_view bytes);

}  // namespace dayvane
