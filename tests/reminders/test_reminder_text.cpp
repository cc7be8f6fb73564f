/*
 * Tests the text made from reminder lines for the terminal and for a desktop notification.
 * terminalLine prints a line as UTF-8 without its trailing blanks. notificationSummary counts the
 * reminders, and notificationBody joins the lines with their blanks trimmed and collapsed,
 * escaping markup only when asked. Each of them replaces control characters and stray bytes with
 * U+FFFD.
 */
#include "reminders/reminder_text.hpp"

#include <gtest/gtest.h>

namespace dayvane {
namespace {

using Lines = std::vector<std::string>;

// A type 1 upcoming line and a today line, both at their full widths.
const std::string kWedding = "  6 Days until Jan 05: Mum and Dad wedding              26 Years";
const std::string kService = "***   Today is Dec 30: Car service                                 ***";

// Blanks at the end are dropped and those inside are kept. A C1 control or a lone byte that is not
// valid UTF-8 becomes U+FFFD, and a line of blanks becomes empty.
TEST(TerminalLine, IsUtf8WithoutTheTrailingBlanks) {
  const struct {
    std::string line;
    std::string printed;
  } rows[] = {
      {kWedding, kWedding},
      {"  1 Day  until Dec 31: Office party                  ", "  1 Day  until Dec 31: Office party"},
      {"  6 Days until Jan 05: € renewal, Zoë          ", "  6 Days until Jan 05: € renewal, Zoë"},
      {"  5 Days until Jun 15: 李雷 Дмитрий محمد     11 Years", "  5 Days until Jun 15: 李雷 Дмитрий محمد     11 Years"},
      {"\u2122 \u0081", "\u2122 \uFFFD"},  // an undefined Windows-1252 byte, as read, is a control
      {"stray \xE9 byte", "stray \uFFFD byte"},
      {"      ", ""},
      {"", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(terminalLine(row.line), row.printed);
  }
}

// Anyone who may write a shared events file must not reach the terminals that list it.
TEST(TerminalLine, ShowsControlCharactersAsReplacementCharacters) {
  // The length of 45 keeps the embedded NUL and what follows it. ESC, BEL, NUL, DEL and the lone
  // byte 0x9D each become U+FFFD, while the printable characters after ESC stay.
  const std::string line("  1 Day  until Dec 31: \x1B]0;owned\x07\x1B[2J\0end\x7F\x9D  ", 45);
  EXPECT_EQ(terminalLine(line),
            "  1 Day  until Dec 31: \xEF\xBF\xBD]0;owned\xEF\xBF\xBD\xEF\xBF\xBD[2J\xEF\xBF\xBD"
            "end\xEF\xBF\xBD\xEF\xBF\xBD");
}

// The word is singular only for a count of 1.
TEST(NotificationSummary, CountsTheReminders) {
  EXPECT_EQ(notificationSummary(1), "Dayvane: 1 reminder");
  EXPECT_EQ(notificationSummary(2), "Dayvane: 2 reminders");
  EXPECT_EQ(notificationSummary(1000), "Dayvane: 1000 reminders");
}

// Blanks at both ends are removed and each inner run becomes one space. Lines are joined by
// newlines, with none after the last.
TEST(NotificationBody, OneLinePerReminderWithBlanksTrimmedAndCollapsed) {
  EXPECT_EQ(notificationBody({kWedding, kService}, BodyMarkup::No),
            "6 Days until Jan 05: Mum and Dad wedding 26 Years\n"
            "*** Today is Dec 30: Car service ***");
  EXPECT_EQ(notificationBody({"  1 Day  until Dec 31: Zoë €  ", "  5 Days until Jun 15: 李雷 Дмитрий  محمد   "},
                             BodyMarkup::No),
            "1 Day until Dec 31: Zoë €\n5 Days until Jun 15: 李雷 Дмитрий محمد");
}

// A NUL would end the D-Bus string, and with it every reminder after it.
TEST(NotificationBody, ShowsControlCharactersAsReplacementCharacters_soEveryLineArrives) {
  // The NUL, ESC, BEL and tab here each become U+FFFD. The explicit length of 32 keeps the NUL
  // inside the string.
  const Lines lines = {std::string("  1 Day  until Dec 31: Ann\0Bob  ", 32), "***   Today is Dec 30: \x1B[5mCar\x07 ***",
                       "  2 Days until Jan 01: Tab\there"};
  // None of these lines has a markup character, so both settings give the same body.
  for (const BodyMarkup markup : {BodyMarkup::No, BodyMarkup::Yes}) {
    EXPECT_EQ(notificationBody(lines, markup),
              "1 Day until Dec 31: Ann\xEF\xBF\xBD" "Bob\n"
              "*** Today is Dec 30: \xEF\xBF\xBD[5mCar\xEF\xBF\xBD ***\n"
              "2 Days until Jan 01: Tab\xEF\xBF\xBDhere");
  }
}

// With markup read, <, > and & are escaped, an existing "&amp;" included, so the server shows the
// text exactly as typed.
TEST(NotificationBody, EscapesMarkupOnlyWhenTheServerReadsIt) {
  const Lines lines = {"  2 Days until Mar 01: <b>Tom</b> & Jerry &amp;   "};
  EXPECT_EQ(notificationBody(lines, BodyMarkup::Yes),
            "2 Days until Mar 01: &lt;b&gt;Tom&lt;/b&gt; &amp; Jerry &amp;amp;");
  EXPECT_EQ(notificationBody(lines, BodyMarkup::No), "2 Days until Mar 01: <b>Tom</b> & Jerry &amp;");
}

}  // namespace
}  // namespace dayvane
