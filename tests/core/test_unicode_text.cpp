#include "text/unicode_text.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace dayvane
