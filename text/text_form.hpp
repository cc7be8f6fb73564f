#pragma once
// The forms a text file is found in and written back in. Inside, text is UTF-8 from the read
// to the write; each form converts at the file's edge only, so a file read and written again
// keeps every byte.
#include <string>
#include <string_view>

namespace dayvane {

enum class TextForm {
  Windows1252,        // one byte a character; plain ASCII reads as this too
  Utf8,               // without a byte-order mark
  MarkedUtf8,         // with the mark EF BB BF
  Utf16LittleEndian,  // with the mark FF FE
  Utf16BigEndian,     // with the mark FE FF
};

struct DecodedText {
  TextForm form = TextForm::Windows1252;
  std::string text;  // UTF-8, the mark taken off
};

// A mark decides; without one, the text is UTF-8 when the lines before its first empty line
// are valid UTF-8 and hold at least one character of several bytes, and Windows-1252
// otherwise. A UTF-8 file's bytes are taken as they stand (a stray byte included), a
// Windows-1252 file's five undefined bytes (81, 8D, 8F, 90, 9D) as the control characters of
// the same number, and a UTF-16 surrogate without its partner or an odd last byte as U+FFFD.
DecodedText decodeText(std::string_view bytes);
// The same for bytes the caller no longer needs: where the text is the bytes themselves
// (ASCII, UTF-8 without a mark) they are taken over, not copied.
DecodedText decodeTakenText(std::string&& bytes);

// The text's bytes in `form`, its mark first. Windows-1252 cannot hold every character:
// see formToHold.
std::string encodeText(std::string_view text, TextForm form);

// The form `text` is written in when `wanted` is its file's form: the same, except that a
// Windows-1252 file that must hold a character Windows-1252 has not becomes UTF-8 with a mark.
TextForm formToHold(TextForm wanted, std::string_view text);

}  // namespace dayvane
