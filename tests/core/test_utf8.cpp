/*
 * Checks the two UTF-8 helpers a data file's form depends on. One decides whether bytes should be
 * read as UTF-8. The other converts Windows-1252 bytes into UTF-8 text, byte by byte. Each test
 * runs a table of named cases through its helper.
 */
#include "text/utf8.hpp"

#include <gtest/gtest.h>

namespace dayvane {
namespace {

using Lines = std::vector<std::string>;

// The answer is true only if every byte is valid UTF-8 and at least one character takes several
// bytes. Pure ASCII gives false because it reads the same in either form.
TEST(ReadsAsUtf8, OnlyValidUtf8WithACharacterOfSeveralBytes) {
  const struct {
    const char* name;
    Lines lines;
    bool utf8;
  } rows[] = {
      {"euro sign", {"\xE2\x82\xAC renewal"}, true},
      {"two bytes", {"plain", "Zo\xC3\xAB"}, true},
      {"four bytes", {"\xF0\x9F\x8E\x82 cake"}, true},
      {"plain ASCII reads the same either way", {"Mum and Dad wedding"}, false},
      {"no lines", {}, false},
      {"Windows-1252 e diaeresis", {"Zo\xEB"}, false},
      {"Windows-1252 euro sign", {"\x80 renewal"}, false},
      {"one line UTF-8, another not", {"Zo\xC3\xAB", "caf\xE9"}, false},
      {"cut short at the end", {"Zo\xC3"}, false},
      {"overlong slash", {"\xC0\xAF and \xC3\xAB"}, false},
      {"surrogate", {"\xED\xA0\x80 and \xC3\xAB"}, false},
      {"beyond U+10FFFF", {"\xF4\x90\x80\x80"}, false},
      {"Windows-1252 pair that happens to be UTF-8", {"\xC3\xA9t\xE9"}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string joined;
    // Lines end in "\r\n", as in a data file.
    for (const std::string& line : row.lines) joined += line + "\r\n";
    EXPECT_EQ(readsAsUtf8(joined), row.utf8);
  }
}

// Runs of ASCII are copied whole, eight bytes at a time: the other bytes must still be found
// wherever they fall in or after such a run.
TEST(Cp1252ToUtf8, ConvertsEveryByteWhereverItFalls) {
  // Each expected code point follows the Windows-1252 table: 0x80 gives U+20AC, 0x9F gives U+0178,
  // 0x85 gives U+2026. An undefined byte such as 0x81 gives the code point of the same number.
  const struct {
    const char* name;
    std::string bytes;
    std::string text;
  } rows[] = {
      {"only ASCII, longer than eight bytes", "Mum and Dad wedding\r\n", "Mum and Dad wedding\r\n"},
      {"euro sign right after eight ASCII bytes", "Renewal:\x80 due", "Renewal:\u20AC due"},
      {"high control byte as the eighth byte", "Renewal\x9F" "abcdefgh", "Renewal\u0178abcdefgh"},
      {"undefined byte after sixteen ASCII bytes", "0123456789abcdef\x81", "0123456789abcdef\u0081"},
      {"Latin-1 bytes in a row, then ASCII", "\xEB\xE9\x85 and more text", "\u00EB\u00E9\u2026 and more text"},
      {"nothing", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(cp1252ToUtf8(row.bytes), row.text);
  }
}

}  // namespace
}  // namespace dayvane
