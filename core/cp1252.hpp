#pragma once
// Data files are Windows-1252, one byte per character, so the fixed columns hold.
// The windows convert at their edge with these two functions.
#include <optional>
#include <string>
#include <string_view>

namespace dayvane {

// The five bytes Windows-1252 leaves undefined (81, 8D, 8F, 90, 9D) map to the control
// characters of the same number, so every byte survives a round trip.
char32_t cp1252ToUnicode(unsigned char byte);
// Nothing for a character the data file cannot hold.
std::optional<unsigned char> unicodeToCp1252(char32_t character);

std::u32string decodeCp1252(std::string_view bytes);
// Nothing when any character cannot be held.
std::optional<std::string> encodeCp1252(std::u32string_view text);

}  // namespace dayvane
