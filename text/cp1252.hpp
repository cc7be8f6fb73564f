#pragma once
// Windows-1252, one byte per character: the form of the data files of old, which are read and
// written back in it (text_form.hpp), and of a vCard that names it.
#include <optional>

namespace dayvane {

// The five bytes Windows-1252 leaves undefined (81, 8D, 8F, 90, 9D) map to the control
// characters of the same number, so every byte survives a round trip.
char32_t cp1252ToUnicode(unsigned char byte);
// Nothing for a character the data file cannot hold.
std::optional<unsigned char> unicodeToCp1252(char32_t character);

}  // namespace dayvane
