#include "core/utf8.hpp"

#include <gtest/gtest.h>

namespace dayvane {
namespace {

using Lines = std::vector<std::string>;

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
    EXPECT_EQ(readsAsUtf8(row.lines), row.utf8);
  }
}

TEST(Utf8ToCp1252, GivesEachCharacterItsByteOrAQuestionMark) {
  const struct {
    const char* name;
    std::string utf8;
    std::string cp1252;
  } rows[] = {
      {"ASCII unchanged", "05 Jan 1975   Mum", "05 Jan 1975   Mum"},
      {"euro sign", "\xE2\x82\xAC renewal", "\x80 renewal"},
      {"latin-1 letter", "Zo\xC3\xAB", "Zo\xEB"},
      {"the code page's own letters", "\xC5\xA0\xC5\x93\xE2\x80\x9C", "\x8A\x9C\x93"},
      {"no such character: one question mark each", "\xE6\x97\xA5\xF0\x9F\x8E\x82.", "??."},
      {"letter and combining diaeresis", "Zoe\xCC\x88 starts", "Zo\xEB starts"},
      {"capital and combining acute", "E\xCC\x81" "cole", "\xC9" "cole"},
      {"accent with nothing to sit on", "\xCC\x88x", "?x"},
      {"accent the code page cannot join", "q\xCC\x88", "q?"},
      {"an invalid byte stays as it is", "caf\xE9 \xE2\x82\xAC", "caf\xE9 \x80"},
      {"undefined byte's control character", "\xC2\x81", "\x81"},
      {"byte-order mark in the middle", "a\xEF\xBB\xBF" "b", "a?b"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(utf8ToCp1252(row.utf8), row.cp1252);
  }
}

// The point of the conversion: a record typed in a UTF-8 editor keeps its 55 columns.
TEST(Utf8ToCp1252, KeepsTheColumnsOfARecordLine) {
  const std::string event = "\xE2\x82\xAC renewal, Zo\xC3\xAB";  // fourteen characters, seventeen bytes
  const std::string utf8 = "05 Jan 1975   " + event + std::string(16 + 3, ' ') + "014    1";
  const std::string line = utf8ToCp1252(utf8);
  ASSERT_EQ(line.size(), 55u);
  EXPECT_EQ(line.substr(14, 14), "\x80 renewal, Zo\xEB");
  EXPECT_EQ(line.substr(47, 3), "014");
  EXPECT_EQ(line[54], '1');
}

}  // namespace
}  // namespace dayvane
