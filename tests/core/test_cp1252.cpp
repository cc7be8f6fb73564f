#include "text/cp1252.hpp"

#include <gtest/gtest.h>

namespace dayvane {
namespace {

TEST(Cp1252, MapsBytesToTheirCharacters) {
  const struct {
    unsigned char byte;
    char32_t character;
  } rows[] = {
      {0x41, U'A'},     {0x20, U' '},     {0x80, U'\u20AC'}, {0x85, U'\u2026'},
      {0x96, U'\u2013'}, {0x9F, U'\u0178'}, {0xA0, U'\u00A0'}, {0xE9, U'\u00E9'},
      {0xEB, U'\u00EB'}, {0xFF, U'\u00FF'},
      // The five bytes the code page leaves undefined stand for the control of the same number.
      {0x81, U'\u0081'}, {0x8D, U'\u008D'}, {0x8F, U'\u008F'}, {0x90, U'\u0090'}, {0x9D, U'\u009D'},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.byte));
    EXPECT_EQ(cp1252ToUnicode(row.byte), row.character);
    EXPECT_EQ(unicodeToCp1252(row.character), row.byte);
  }
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    EXPECT_EQ(unicodeToCp1252(cp1252ToUnicode(byte)), byte) << value;
  }
}

TEST(Cp1252, RefusesCharactersTheFileCannotHold) {
  // U+0080 is a control Windows-1252 has no byte for: its byte 80 is the euro sign.
  for (char32_t character : {U'\u0080', U'\u0100', U'\u4E2D', U'\U0001F600'}) {
    EXPECT_EQ(unicodeToCp1252(character), std::nullopt) << static_cast<unsigned>(character);
  }
}

}  // namespace
}  // namespace dayvane
