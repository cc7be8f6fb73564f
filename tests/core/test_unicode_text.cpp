#include "text/unicode_text.hpp"

#include <unictype.h>
#include <uniwidth.h>

#include <gtest/gtest.h>

#include "text/utf8.hpp"
#include "text/visible_text.hpp"

namespace dayvane {
namespace {

// The ASCII bytes before a cut are cut by bytes; a character of several bytes just after the
// ASCII run, or exactly at the cut, must still be taken whole or left out whole.
TEST(FirstCharacters, CutsAfterWholeCharacters) {
  const struct {
    const char* name;
    std::string text;
    std::size_t count;
    std::string first;
    std::size_t characters;  // in the whole text
  } rows[] = {
      {"ASCII up to the cut, e diaeresis after it", "Zoe\xC3\xAB party", 3, "Zoe", 10},
      {"e diaeresis exactly at the cut", "Zoe\xC3\xAB party", 4, "Zoe\xC3\xAB", 10},
      {"euro sign after eight ASCII bytes, at the cut", "Renewal:\xE2\x82\xAC due", 9, "Renewal:\xE2\x82\xAC", 13},
      {"euro sign after eight ASCII bytes, cut before it", "Renewal:\xE2\x82\xAC due", 8, "Renewal:", 13},
      {"emoji first", "\xF0\x9F\x98\x80 cake", 2, "\xF0\x9F\x98\x80 ", 6},
      {"stray byte counts as one character", "ab\xFF" "cd", 3, "ab\xFF", 5},
      {"fewer characters than the cut", "Car", 30, "Car", 3},
      {"no characters", "Car", 0, "", 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(firstCharacters(row.text, row.count), row.first);
    EXPECT_EQ(characterCount(row.text), row.characters);
  }
}

// The tables made at build time say what libunistring says, for every code point: the cells a
// character takes on screen, whether it is set apart as right-to-left, and whether, as an
// accent after a right-to-left letter, it stays inside that letter's isolate.
TEST(CharacterClasses, AgreeWithLibunistringOnEveryCodePoint) {
  const std::string alef = "\u05D0";
  const std::string alefIsolated = std::string(kFirstStrongIsolate) + alef + std::string(kPopDirectionalIsolate);
  std::vector<std::string> disagreements;
  const auto disagree = [&](char32_t character, const char* what) {
    if (disagreements.size() < 10) disagreements.push_back(std::to_string(character) + ": " + what);
  };
  for (char32_t character = 0; character <= 0x10FFFF; ++character) {
    if (character >= 0xD800 && character <= 0xDFFF) continue;  // a surrogate has no UTF-8 form
    std::string text;
    appendUtf8(text, character);
    const int width = uc_width(character, "UTF-8");
    const std::size_t cells = isControlCharacter(character) || width < 0 ? 1 : static_cast<std::size_t>(width);
    if (displayCells(text) != cells) disagree(character, "cells");

    const int bidi = uc_bidi_category(character);
    const bool rightToLeft = bidi == UC_BIDI_R || bidi == UC_BIDI_AL;
    if ((isolatedRightToLeft(text) != text) != rightToLeft) disagree(character, "right to left");

    const bool staysInside = rightToLeft || uc_is_general_category(character, UC_CATEGORY_M);
    const std::string afterAlef = isolatedRightToLeft(alef + text);
    if (afterAlef != (staysInside ? std::string(kFirstStrongIsolate) + alef + text + std::string(kPopDirectionalIsolate)
                                  : alefIsolated + text))
      disagree(character, "after a right-to-left letter");
  }
  EXPECT_EQ(disagreements, std::vector<std::string>{});
}

}  // namespace
}  // namespace dayvane
