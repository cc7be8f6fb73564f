#pragma once
// Text on its way out to a terminal, a desktop notification, a calendar file or a printer. A
// control character there is an instruction, not a letter: ESC starts a terminal's escape
// sequence, BEL rings, NUL ends a D-Bus string and with it the notification's body. Each is
// shown as U+FFFD "�" instead, on the way out only: the data file keeps its bytes.
#include <string>
#include <string_view>

namespace dayvane {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// U+0000-U+001F, U+007F and U+0080-U+009F: the C0 controls, DEL and the C1 controls (what the
// five bytes Windows-1252 leaves undefined, 81, 8D, 8F, 90 and 9D, decode to).
constexpr bool isControlCharacter(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

// U+FFFD for a control character, the character itself otherwise.
constexpr char32_t visibleCharacter(char32_t character) {
  return isControlCharacter(character) ? kReplacementCharacter : character;
}

// The text with every control character, and every byte that is no valid UTF-8, shown as U+FFFD.
std::string visibleUtf8(std::string_view text);

}  // namespace dayvane
