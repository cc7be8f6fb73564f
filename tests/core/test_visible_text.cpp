// Text on its way out: every control character, and every byte that is no UTF-8, is shown as
// U+FFFD; every other character as itself.
#include "text/visible_text.hpp"

#include <gtest/gtest.h>

namespace dayvane {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(VisibleUtf8, ControlsAndStrayBytesAreShownAsTheReplacementCharacter) {
  const struct {
    std::string text;
    std::string shown;
  } rows[] = {
      {std::string("\0\x1B[31m\x07", 7), kReplacement + kReplacement + "[31m" + kReplacement},
      {"\x7F \u0081\u008D\u008F\u0090\u009D \u0085", kReplacement + " " + kReplacement + kReplacement + kReplacement +
                                                       kReplacement + kReplacement + " " + kReplacement},
      {"stray \xE9 and cut \xE2\x82", "stray " + kReplacement + " and cut " + kReplacement + kReplacement},
      {"€ ‚ ™ Ÿ \u00A0 Zoë", "€ ‚ ™ Ÿ \u00A0 Zoë"},
      {"李雷 Дмитрий محمد 😀", "李雷 Дмитрий محمد 😀"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(visibleUtf8(row.text), row.shown);
  }
}

}  // namespace
}  // namespace dayvane
