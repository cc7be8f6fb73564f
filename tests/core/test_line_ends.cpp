/*
 * Tests splitBeforeEmptyLine, which cuts bytes into lines at CR LF, LF or a bare CR, stops at the
 * first empty line or at one line more than the maximum, and gives restAt, the byte offset where
 * it stopped.
 */
#include "text/line_ends.hpp"

#include <gtest/gtest.h>

namespace dayvane {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitBeforeEmptyLine, EndsLinesAtCrLfLfAndABareCr) {
  const struct {
    const char* name;
    std::string bytes;
    Lines lines;
    // The offset of the empty line's first byte, or the full length when there is none:
    // "one\r\n\r\nthree\r\n" stops at 5.
    std::size_t restAt;
  } rows[] = {
      {"crlf", "one\r\ntwo\r\n", {"one", "two"}, 10},
      {"lf", "one\ntwo\n", {"one", "two"}, 8},
      {"bare cr", "one\rtwo\r", {"one", "two"}, 8},
      {"mixed", "one\ntwo\r\nthree\rfour", {"one", "two", "three", "four"}, 19},
      {"no end on the last line", "one\r\ntwo", {"one", "two"}, 8},
      // Some tools write CR CR LF: one line end, not an empty line that would end the list.
      {"cr cr lf", "one\r\r\ntwo\r\r\nthree", {"one", "two", "three"}, 17},
      {"cr cr cr lf", "one\r\r\r\ntwo", {"one", "two"}, 10},
      {"lf cr: lf ends the line, the cr an empty one", "one\n\rtwo", {"one"}, 4},
      // Two bare CRs are two line ends: an empty line between them, as an old Mac file has.
      {"cr cr without lf", "one\r\rtwo\r", {"one"}, 4},
      {"cr cr at the end", "one\r\r", {"one"}, 4},
      {"empty line in the middle", "one\r\n\r\nthree\r\n", {"one"}, 5},
      {"empty first line", "\r\none\r\n", {}, 0},
      {"empty first line, bare cr", "\rone", {}, 0},
      {"empty file", "", {}, 0},
      {"blanks are not empty", "   \r\n\tx \r\n", {"   ", "\tx "}, 10},
      {"bytes kept as they are", std::string("caf\xE9\r\n\x80\0\x81", 9), {"caf\xE9", std::string("\x80\0\x81", 3)}, 9},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A maximum of 10 is above every row's line count, so no row may be flagged as over.
    const LinesBeforeEmptyLine split = splitBeforeEmptyLine(row.bytes, 10);
    EXPECT_EQ(split.lines, row.lines);
    EXPECT_EQ(split.restAt, row.restAt);
    EXPECT_FALSE(split.moreThanMaximum);
  }
}

TEST(SplitBeforeEmptyLine, StopsAtOneLineMoreThanTheMaximum) {
  EXPECT_EQ(splitBeforeEmptyLine("a\r\nb\r\nc\r\n", 3).lines, (Lines{"a", "b", "c"}));
  EXPECT_FALSE(splitBeforeEmptyLine("a\r\nb\r\nc\r\n", 3).moreThanMaximum);
  // Lines after the empty line do not count toward the maximum, so "d" does not flag this split.
  EXPECT_FALSE(splitBeforeEmptyLine("a\r\nb\r\nc\r\n\r\nd\r\n", 3).moreThanMaximum);

  // Four lines against a maximum of 3: the split is flagged, and only the first three are kept.
  const LinesBeforeEmptyLine over = splitBeforeEmptyLine("a\rb\rc\rd", 3);
  EXPECT_TRUE(over.moreThanMaximum);
  EXPECT_EQ(over.lines, (Lines{"a", "b", "c"}));
}

}  // namespace
}  // namespace dayvane
