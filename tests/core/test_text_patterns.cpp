/*
 * Checks the text helpers that turn numbers into fixed-width record fields and read numbers back
 * out of typed or stored text. Each test runs a table of inputs through one helper and traces the
 * input on failure. The writers pad, fill or cut to a set width but never shorten a number. The
 * lenient reader always returns a 16-bit value: it skips blanks, rounds halves to even and clamps.
 * The strict reader returns nothing unless the whole text is one in-range number, and floors any
 * fraction.
 */
#include "core/text_patterns.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dayvane {
namespace {

// One formatting row: the integer given and the exact text expected.
struct IntToText {
  int value;
  std::string expected;
};

// The sign counts as one of the three positions, so -4 becomes "-04". Numbers already three or
// more characters wide, such as "-123", are written whole.
TEST(ZeroFill3, FillsToThreeDigitsAndKeepsWiderNumbersAndTheSign) {
  const IntToText rows[] = {{5, "005"},   {0, "000"},     {14, "014"},   {365, "365"},
                            {1234, "1234"}, {-4, "-04"}, {-45, "-45"}, {-123, "-123"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(zeroFill3(row.value), row.expected);
  }
}

// Only the leading number is used, with blanks inside it skipped, so "1 4" gives 014 and
// signedDecimal(14), " 14", gives 014. Text with no leading number reads as 0 and gives "000".
TEST(ZeroFill3, TakesTheLeadingNumberOfAText) {
  const struct {
    std::string text;
    std::string expected;
  } rows[] = {{"7", "007"},  {" 7", "007"},   {signedDecimal(14), "014"}, {"365", "365"},
              {"", "000"},   {"abc", "000"}, {"1 4", "014"},             {"-4", "-04"}};
  for (const auto& row : rows) {
    SCOPED_TRACE("text \"" + row.text + "\"");
    EXPECT_EQ(zeroFill3(row.text), row.expected);
  }
}

// The sign sits in front of the two digits and does not count toward them, so -3 gives " -03".
TEST(BlankZeroFill2, IsABlankThenAtLeastTwoDigits) {
  const IntToText rows[] = {{30, " 30"}, {5, " 05"}, {0, " 00"}, {120, " 120"}, {-3, " -03"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(blankZeroFill2(row.value), row.expected);
  }
}

// Pads with blanks, not zeros, and the sign takes one of the three positions: -2 gives " -2".
TEST(RightAlign3, RightAlignsInThreePositionsAndWritesWiderNumbersWhole) {
  const IntToText rows[] = {{0, "  0"},  {6, "  6"},   {25, " 25"},    {365, "365"},
                            {-2, " -2"}, {-45, "-45"}, {1234, "1234"}, {-100, "-100"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(rightAlign3(row.value), row.expected);
  }
}

// Longer text is cut to its first 30 characters, shorter text is padded with blanks on the right,
// and leading blanks are kept.
TEST(FitTo30, IsAlwaysThirtyCharactersWide) {
  const std::string thirty = "Grandma Beatrice's 90th party!";
  ASSERT_EQ(thirty.size(), 30u);
  const struct {
    std::string text;
    std::string expected;
  } rows[] = {
      {"", std::string(30, ' ')},
      {"Mum and Dad wedding", "Mum and Dad wedding" + std::string(11, ' ')},
      {thirty, thirty},
      {thirty + " and more", thirty},
      {"  leading blanks stay", "  leading blanks stay         "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(fitTo30(row.text), row.expected);
  }
}

// signedDecimal keeps a position for the sign and puts a blank there for zero and positives.
// blanks(n) gives n spaces.
TEST(DecimalText, PlainHasNoSignPositionAndSignedHasABlankForPositives) {
  const struct {
    int value;
    std::string plain;
    std::string withSign;
  } rows[] = {{5, "5", " 5"}, {-5, "-5", "-5"}, {0, "0", " 0"}, {9999, "9999", " 9999"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(plainDecimal(row.value), row.plain);
    EXPECT_EQ(signedDecimal(row.value), row.withSign);
  }
  EXPECT_EQ(blanks(0), "");
  EXPECT_EQ(blanks(14), "              ");
}

// expected is 16 bits wide, because both number readers return std::int16_t values.
struct TextToNumber {
  std::string text;
  std::int16_t expected;
};

// Spaces between digits and after a sign are skipped, so "- 1 2" gives -12. A tab is not skipped:
// "\t5" gives 0 and "5\t9" stops at 5. There is no exponent, so "1e3" gives 1.
TEST(LeadingNumberValue, TakesTheLongestLeadingNumberIgnoringBlanks) {
  const TextToNumber rows[] = {
      {"0 1 4", 14}, {"014", 14},   {"  5", 5},   {"365", 365},  {"1", 1},
      {"", 0},       {"   ", 0},    {"abc", 0},   {"12abc", 12}, {"3x4", 3},
      {"+7", 7},     {"-12", -12},  {"- 1 2", -12}, {"-", 0},    {".", 0},
      {"1e3", 1},    {"\t5", 0},    {"5\t9", 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("text \"" + row.text + "\"");
    EXPECT_EQ(leadingNumberValue(row.text), row.expected);
  }
}

// Exactly half rounds to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Anything past half
// rounds up, so 2.501 gives 3. A second point ends the number, so "3.5.1" reads as 3.5 and gives
// 4. "1 4 . 5" reads as 14.5 and gives 14.
TEST(LeadingNumberValue, RoundsHalvesToTheEvenNeighbour) {
  const TextToNumber rows[] = {
      {"0.5", 0},   {"1.5", 2},   {"2.5", 2},   {"3.5", 4},    {"2.50", 2},  {"2.501", 3},
      {"2.49", 2},  {"2.6", 3},   {".5", 0},    {".6", 1},     {"-2.5", -2}, {"-3.5", -4},
      {"-2.6", -3}, {"3.5.1", 4}, {"7.", 7},    {"1 4 . 5", 14},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("text \"" + row.text + "\"");
    EXPECT_EQ(leadingNumberValue(row.text), row.expected);
  }
}

// Rounding happens before clamping: 32767.5 would round to the even 32768, which clamps back to
// 32767.
TEST(LeadingNumberValue, ClampsIntoSixteenBits) {
  const TextToNumber rows[] = {
      {"32767", 32767},   {"32768", 32767},   {"99999999999999999999", 32767},
      {"-32768", -32768}, {"-32769", -32768}, {"-99999999999999999999", -32768},
      {"32767.5", 32767}, {"32766.5", 32766},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("text \"" + row.text + "\"");
    EXPECT_EQ(leadingNumberValue(row.text), row.expected);
  }
}

// Blanks anywhere are allowed, as in " 45 " and "4 5". Flooring sends negatives down: -0.1 gives
// -1.
TEST(StrictNumberValue, DropsTheFractionTowardMinusInfinity) {
  const TextToNumber rows[] = {
      {"30", 30},         {"9999", 9999},    {"45.9", 45},        {"-3.5", -4},
      {"-3.0", -3},       {"-3", -3},        {"+45", 45},         {" 45 ", 45},
      {"4 5", 45},        {"0", 0},          {"0.99", 0},         {"-0.1", -1},
      {"32767", 32767},   {"32767.9", 32767}, {"-32768", -32768}, {".5", 0},
      {"120.", 120},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("text \"" + row.text + "\"");
    EXPECT_EQ(strictNumberValue(row.text), std::optional<std::int16_t>(row.expected));
  }
}

// The range is checked after flooring, so "-32768.5" floors to -32769 and fails. Tabs, exponents,
// trailing letters, a bare sign and a second point also fail.
TEST(StrictNumberValue, FailsOnAnythingButAWholeNumberInRange) {
  const std::string rows[] = {
      "",      "   ",    "1e3",    "\t30",   "30\t",     "thirty", "30s", "-",
      ".",     "+",      "3.5.1",  "--3",    "32768",    "-32769", "40000",
      "-32768.5", "99999999999999999999",
  };
  for (const auto& text : rows) {
    SCOPED_TRACE("text \"" + text + "\"");
    EXPECT_EQ(strictNumberValue(text), std::nullopt);
  }
}

}  // namespace
}  // namespace dayvane
