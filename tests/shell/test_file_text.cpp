// Record texts between the data file's Windows-1252 bytes and the windows' Unicode.
#include <gtest/gtest.h>

#include <string>

#include "core/cp1252.hpp"
#include "shell/file_text.hpp"

using namespace dayvane;

namespace {

// What the code page says each byte is, one byte at a time.
QString byTheTable(std::string_view bytes) {
  QString text;
  for (const char byte : bytes) text += QChar(static_cast<char16_t>(cp1252ToUnicode(static_cast<unsigned char>(byte))));
  return text;
}

TEST(FromFileText, everyByteAlone_isTheCodePagesCharacter) {
  for (int value = 0; value < 256; ++value) {
    const std::string byte(1, static_cast<char>(value));
    EXPECT_EQ(fromFileText(byte), byTheTable(byte)) << "byte " << value;
  }
}

// Each byte of 80-9F, and a Latin-1 letter, in every position of a record line, so that lines
// taken whole (no byte in 80-9F) and lines taken byte by byte give the same text.
TEST(FromFileText, aRecordLineWithAnyByteAnywhere_isTheCodePagesText) {
  const std::string line = "05 Jan 1975   Mum and Dad wedding              014    1";
  for (const int value : {0x80, 0x81, 0x8D, 0x9D, 0x9F, 0x7F, 0xA0, 0xEB, 0xFF}) {
    for (std::size_t at = 0; at < line.size(); ++at) {
      std::string changed = line;
      changed[at] = static_cast<char>(value);
      EXPECT_EQ(fromFileText(changed), byTheTable(changed)) << "byte " << value << " at " << at;
    }
  }
}

struct Converted {
  const char* bytes;
  const char16_t* text;
};

class FromFileTextCases : public ::testing::TestWithParam<Converted> {};

TEST_P(FromFileTextCases, givesTheText) {
  EXPECT_EQ(fromFileText(GetParam().bytes), QString::fromUtf16(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Lines, FromFileTextCases,
                         ::testing::Values(Converted{"", u""}, Converted{"Car service", u"Car service"},
                                           Converted{"Zo\xEB's birthday", u"Zoë's birthday"},
                                           Converted{"\x80 renewal", u"€ renewal"},
                                           Converted{"\x93quoted\x94 \x85", u"“quoted” …"},
                                           Converted{"\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"}));

}  // namespace
