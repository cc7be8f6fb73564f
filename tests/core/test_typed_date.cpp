// Dates typed into the calendar, day first.
#include "core/typed_date.hpp"

#include <gtest/gtest.h>

using namespace dayvane;
using namespace std::chrono;

namespace {

// These bounds are passed to every read, and the edge rows test the dates exactly on them.
constexpr Date kFirst = year{1753} / January / 1;
constexpr Date kLast = year{9999} / December / 31;

// On success date holds the date and whyNot is empty; on refusal date is empty and whyNot holds
// the reason.
struct Typed {
  const char* typed;
  std::optional<Date> date;
  const char* whyNot;
};

// Makes gtest show a row as its typed text in failure messages.
void PrintTo(const Typed& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class TypedDateReading : public ::testing::TestWithParam<Typed> {};

TEST_P(TypedDateReading, givesTheDateOrWhyNot) {
  const TypedDate read = readTypedDate(GetParam().typed, kFirst, kLast);
  EXPECT_EQ(read.date, GetParam().date);
  EXPECT_EQ(read.whyNot, GetParam().whyNot);
}

constexpr Date k2Jan1940 = year{1940} / January / 2;
constexpr const char* kNotADate = "not a date: type the day first, as 2.1.1940 or 2 Jan 1940";

// Accepted: eight bare digits read as day, month and year; the separators "/", "." and "-"; month
// names in any case, whole or shortened, with or without a dot or spaces; year-first ISO; and
// blanks around parts. Dates on the calendar's first and last day are included.
INSTANTIATE_TEST_SUITE_P(
    Forms, TypedDateReading,
    ::testing::Values(Typed{"02011940", k2Jan1940, ""}, Typed{"2/1/1940", k2Jan1940, ""},
                      Typed{"2.1.1940", k2Jan1940, ""}, Typed{"2-1-1940", k2Jan1940, ""},
                      Typed{"02 Jan 1940", k2Jan1940, ""}, Typed{"2 january 1940", k2Jan1940, ""},
                      Typed{"2 JANUARY 1940", k2Jan1940, ""}, Typed{"2 Jan. 1940", k2Jan1940, ""},
                      Typed{"2Jan1940", k2Jan1940, ""}, Typed{"1940-01-02", k2Jan1940, ""},
                      Typed{"  2 / 1 / 1940 ", k2Jan1940, ""}, Typed{"14 sept 2001", Date{year{2001} / September / 14}, ""},
                      Typed{"29.2.2000", Date{year{2000} / February / 29}, ""},
                      Typed{"1.1.1753", kFirst, ""}, Typed{"31.12.9999", kLast, ""}));

// Text with no recognised shape gets the general kNotADate reason: month first, a colon, seven
// digits or a three-digit day. Once the shape is recognised, the reason names what is wrong.
// "01010001" is a real date that falls before the calendar's range.
INSTANTIATE_TEST_SUITE_P(
    Refused, TypedDateReading,
    ::testing::Values(Typed{"", std::nullopt, kNotADate}, Typed{"hello", std::nullopt, kNotADate},
                      Typed{"2/1", std::nullopt, kNotADate}, Typed{"2.1.1940.5", std::nullopt, kNotADate},
                      Typed{"2:1:1940", std::nullopt, kNotADate}, Typed{"0201194", std::nullopt, kNotADate},
                      Typed{"Jan 2 1940", std::nullopt, kNotADate}, Typed{"123.1.1940", std::nullopt, kNotADate},
                      Typed{"2.1.40", std::nullopt, "type the year with four digits"},
                      Typed{"2 ja 1940", std::nullopt, "no month is called \"ja\""},
                      Typed{"2.13.1940", std::nullopt, "there is no month 13"},
                      Typed{"31.2.1940", std::nullopt, "there is no 31 February 1940"},
                      Typed{"29.2.1900", std::nullopt, "there is no 29 February 1900"},
                      Typed{"00.1.1940", std::nullopt, "there is no 0 January 1940"},
                      Typed{"31.12.1752", std::nullopt, "the calendar holds 1 Jan 1753 to 31 Dec 9999"},
                      Typed{"01010001", std::nullopt, "the calendar holds 1 Jan 1753 to 31 Dec 9999"}));

}  // namespace
