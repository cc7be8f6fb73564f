// Text on its way out: every control character a Windows-1252 byte can stand for is shown as
// U+FFFD, every other byte as its character.
#include "core/visible_text.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/cp1252.hpp"
#include "core/utf8.hpp"

namespace dayvane {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

// C0, DEL, and the five bytes Windows-1252 leaves undefined (C1 controls once decoded).
std::set<int> controlBytes() {
  std::set<int> bytes = {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D};
  for (int byte = 0; byte < 0x20; ++byte) bytes.insert(byte);
  return bytes;
}

TEST(VisibleUtf8, EveryControlByteIsShownAsTheReplacementCharacter_everyOtherByteAsItself) {
  const std::set<int> controls = controlBytes();
  for (int value = 0; value < 256; ++value) {
    SCOPED_TRACE(value);
    const std::string byte(1, static_cast<char>(value));
    std::string itself;
    appendUtf8(itself, cp1252ToUnicode(static_cast<unsigned char>(value)));
    EXPECT_EQ(visibleUtf8("a" + byte + "b"), "a" + (controls.count(value) ? kReplacement : itself) + "b");
  }
}

TEST(VisibleUtf8, PrintableWindows1252KeepsItsLetters) {
  EXPECT_EQ(visibleUtf8("\x80 \x82 \x99 \x9F \xA0 Zo\xEB"),
            "\xE2\x82\xAC \xE2\x80\x9A \xE2\x84\xA2 \xC5\xB8 \xC2\xA0 Zo\xC3\xAB");
  EXPECT_EQ(visibleUtf8(std::string("\0\x1B[31m\x07", 7)), kReplacement + kReplacement + "[31m" + kReplacement);
}

}  // namespace
}  // namespace dayvane
