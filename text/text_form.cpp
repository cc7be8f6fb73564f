/*
 * Chooses how a data file's bytes are read, and writes text back in the same form. decodeText
 * looks for a UTF-16 or UTF-8 byte order mark first. Without one, it checks whether the lines
 * before the first empty line are valid UTF-8, and otherwise takes the bytes as Windows-1252;
 * either way it returns the form found along with UTF-8 text. encodeText turns text back into that
 * form. formToHold moves a Windows-1252 file to marked UTF-8 when its text holds a character the
 * code page lacks.
 */
#include "text/text_form.hpp"

#include <limits>
#include <optional>
#include <utility>

#include "text/cp1252.hpp"
#include "text/line_ends.hpp"
#include "text/unicode_text.hpp"
#include "text/utf16.hpp"
#include "text/utf8.hpp"

namespace dayvane {

namespace {

bool linesReadAsUtf8(std::string_view bytes) {
  // An all-ASCII file reads the same in both forms, so it is left to the Windows-1252 branch.
  if (asciiPrefixLength(bytes) == bytes.size()) return false;  // the usual file: no lines to split
  const LineViewsBeforeEmptyLine split = lineViewsBeforeEmptyLine(bytes, std::numeric_limits<std::size_t>::max());
  // Only the bytes before the first empty line decide the form; what follows it is never read as
  // lines.
  return readsAsUtf8(bytes.substr(0, split.restAt));
}

std::optional<std::string> asCp1252(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<CodePoint> next = validCodePointAt(text, at);
    // The text is meant to be UTF-8 already, so invalid bytes make the whole conversion fail
    // rather than lose a byte.
    if (!next) return std::nullopt;  // a stray byte has no character to stand for
    const std::optional<unsigned char> byte = unicodeToCp1252(next->character);
    if (!byte) return std::nullopt;
    bytes.push_back(static_cast<char>(*byte));
    at += next->length;
  }
  return bytes;
}

}  // namespace

DecodedText decodeText(std::string_view bytes) {
  if (bytes.starts_with(kUtf16LittleEndianMark)) return {TextForm::Utf16LittleEndian, utf16ToUtf8(bytes)};
  if (bytes.starts_with(kUtf16BigEndianMark)) return {TextForm::Utf16BigEndian, utf16ToUtf8(bytes)};
  if (bytes.starts_with(kUtf8ByteOrderMark)) {
    return {TextForm::MarkedUtf8, std::string(bytes.substr(kUtf8ByteOrderMark.size()))};
  }
  if (linesReadAsUtf8(bytes)) return {TextForm::Utf8, std::string(bytes)};
  return {TextForm::Windows1252, cp1252ToUtf8(bytes)};
}

DecodedText decodeTakenText(std::string&& bytes) {
  // The usual file, all ASCII, and a UTF-8 file without a mark read as they stand: their
  // bytes become the text without a copy.
  if (asciiPrefixLength(bytes) == bytes.size()) return {TextForm::Windows1252, std::move(bytes)};
  if (!bytes.starts_with(kUtf16LittleEndianMark) && !bytes.starts_with(kUtf16BigEndianMark) &&
      !bytes.starts_with(kUtf8ByteOrderMark) && linesReadAsUtf8(bytes))
    return {TextForm::Utf8, std::move(bytes)};
  // Marked and Windows-1252 bytes need conversion, so the owned string is only viewed and decoded
  // as usual.
  return decodeText(std::string_view(bytes));
}

std::string encodeText(std::string_view text, TextForm form) {
  switch (form) {
    // Text with a character outside the code page comes back as its UTF-8 bytes unchanged.
    case TextForm::Windows1252: return asCp1252(text).value_or(std::string(text));
    case TextForm::Utf8: return std::string(text);
    case TextForm::MarkedUtf8: return std::string(kUtf8ByteOrderMark) + std::string(text);
    case TextForm::Utf16LittleEndian: return std::string(kUtf16LittleEndianMark) + utf8ToUtf16(text, false);
    case TextForm::Utf16BigEndian: return std::string(kUtf16BigEndianMark) + utf8ToUtf16(text, true);
  }
  return std::string(text);
}

TextForm formToHold(TextForm wanted, std::string_view text) {
  // For example, text holding a character beyond Windows-1252, such as one from another script,
  // cannot go back into Windows-1252 and so gets a UTF-8 mark.
  if (wanted == TextForm::Windows1252 && !asCp1252(text)) return TextForm::MarkedUtf8;
  return wanted;
}

}  // namespace dayvane
