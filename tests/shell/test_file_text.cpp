// Record texts between the program's UTF-8 and the windows' Unicode, and lines as the screen
// shows them.
#include <gtest/gtest.h>

#include <string>

#include "document/file_text.hpp"

using namespace dayvane;

namespace {

struct Converted {
  const char* bytes;
  const char16_t* text;
};

class FromFileTextCases : public ::testing::TestWithParam<Converted> {};

TEST_P(FromFileTextCases, givesTheTextAndBack) {
  EXPECT_EQ(fromFileText(GetParam().bytes), QString::fromUtf16(GetParam().text));
  EXPECT_EQ(toFileText(QString::fromUtf16(GetParam().text)), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Lines, FromFileTextCases,
                         ::testing::Values(Converted{"", u""}, Converted{"Car service", u"Car service"},
                                           Converted{"Zoë's birthday", u"Zoë's birthday"},
                                           Converted{"€ renewal “quoted” …", u"€ renewal “quoted” …"},
                                           Converted{"Дмитрий 李雷 محمد 😀", u"Дмитрий 李雷 محمد 😀"},
                                           Converted{"\u0081\u008D\u008F\u0090\u009D", u"\u0081\u008D\u008F\u0090\u009D"}));

// On screen a right-to-left name is isolated, so the numbers after it keep their places; a
// line without one is shown as it is.
TEST(ScreenLine, isolatesARightToLeftNameOnly) {
  const struct {
    const char* line;
    const char16_t* shown;
  } rows[] = {
      {"  5 Days until Jun 15: Mum and Dad wedding             11 Years",
       u"  5 Days until Jun 15: Mum and Dad wedding             11 Years"},
      {"  5 Days until Jun 15: محمد                            11 Years",
       u"  5 Days until Jun 15: \u2068محمد\u2069                            11 Years"},
      {"15 Jun 1990   שָׁלוֹם Cohen                     007    1",
       u"15 Jun 1990   \u2068שָׁלוֹם\u2069 Cohen                     007    1"},
      {"15 Jun 1990   محمد و علی 2                     007    1",
       u"15 Jun 1990   \u2068محمد و علی\u2069 2                     007    1"},
  };
  for (const auto& row : rows) EXPECT_EQ(screenLine(row.line), QString::fromUtf16(row.shown)) << row.line;
}

}  // namespace
