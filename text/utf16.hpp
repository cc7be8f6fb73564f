#pragma once
// Files saved as UTF-16 with a byte-order mark, as some Windows editors save them: two bytes or
// more to each character, NUL bytes between the letters of plain text.
#include <string>
#include <string_view>

namespace dayvane {

inline constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// The text after the byte-order mark, in the order the mark gives, as UTF-8. A surrogate
// without its partner, and an odd last byte, become U+FFFD.
std::string utf16ToUtf8(std::string_view bytes);

// UTF-8 text as UTF-16 in the byte order given, without a mark; a stray byte as U+FFFD.
std::string utf8ToUtf16(std::string_view text, bool bigEndian);

}  // namespace dayvane
