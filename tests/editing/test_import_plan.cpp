// What each date of an address book becomes in the list, or why it cannot be imported.
#include "exchange/import_plan.hpp"

#include <gtest/gtest.h>

#include "core/text_patterns.hpp"
#include "document/file_text.hpp"

using namespace dayvane;

namespace {

// The raw value and the reason for having no date default to empty, since a real date needs
// neither. The last field, the label, stays empty for a birthday.
ContactDate birthday(const char* name, std::optional<CardDate> date, std::string value = {}, std::string whyNoDate = {}) {
  return {ContactDateKind::Birthday, name, date, std::move(value), std::move(whyNoDate), {}};
}
ContactDate anniversary(const char* name, CardDate date) { return {ContactDateKind::Anniversary, name, date, {}, {}, {}}; }
// Kind Other, carrying its label: the plan writes the label in brackets after the name and leaves
// the row unchecked.
ContactDate labelled(const char* name, CardDate date, const char* label) {
  return {ContactDateKind::Other, name, date, {}, {}, label};
}
CardDate ymd(int year, unsigned month, unsigned day) { return {year, month, day}; }
// A date without a year. The plan stores it in 2000 with warning type 2, while a date with its
// year gets type 1.
CardDate md(unsigned month, unsigned day) { return {std::nullopt, month, day}; }

// A candidate flattened to plain values, so a whole expected row compares with == and prints on
// failure.
struct Row {
  std::string shownDate;
  std::string eventText;  // UTF-8 of what is stored, without its padding
  std::string storedDate; // "dd mmm yyyy", empty when not importable
  int warningType;
  bool checked;
  std::string note;
  bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << '[' << row.shownDate << " | " << row.eventText << " | " << row.storedDate << " | " << row.warningType
       << (row.checked ? " checked" : " unchecked") << " | " << row.note << ']';
}

// The stored text is turned back with fromFileText so the table can be written in UTF-8. The
// stored date is empty when the candidate has none. The warning type counts only for an importable
// candidate, so every refused row expects 0.
Row rowOf(const ImportCandidate& candidate) {
  return {candidate.shownDate.toStdString(), fromFileText(candidate.eventText).toStdString(),
          candidate.date ? formatDdMmmYyyy(*candidate.date) : std::string(),
          candidate.importable ? static_cast<int>(candidate.warningType) : 0, candidate.checked,
          candidate.note.toStdString()};
}

struct PlanCase {
  const char* what;
  ContactDate date;
  Row row;
};

void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.what; }

// Already in the list: Anna's birthday, and Grace's without its
// year, stored in another year.
RecordTable listWithTwoRecords() {
  RecordTable records;
  // Stored with its year, so a date of the file matches it only on 14 Jan 1985; the 15th is new.
  records.setSlot(0, buildStoreLine("14 Jan 1985", fitTo30("Anna Müller"), "7", AnnualWithYear));
  // Stored without its year, in 1996. Both a no-year 4 July and 4 July 1996 from the file match
  // it.
  records.setSlot(1, buildStoreLine("04 Jul 1996", fitTo30("Grace O'Neill"), "0", AnnualNoYear));
  return records;
}

class PlannedCandidate : public ::testing::TestWithParam<PlanCase> {};

// Each case puts one date in the book against the two records above, so exactly one candidate
// comes back. The shown date is the date formatted without a leading zero. When the day does not
// exist, it is the raw value from the file, as 1985-02-31 and --0230 show. 31 Mar 1685 is a real
// day, so it is formatted, yet refused as before 1753.
TEST_P(PlannedCandidate, showsWhatWouldBeStored) {
  AddressBook book;
  book.dates.push_back(GetParam().date);
  const ImportPlan plan = planImport(book, listWithTwoRecords());
  ASSERT_EQ(plan.candidates.size(), 1U);
  EXPECT_EQ(rowOf(plan.candidates.front()), GetParam().row);
}

// The event text holds at most 30 characters, counted as characters, not bytes. A suffix or label
// is kept whole and the name is cut: the Greek anniversary keeps 21 name characters plus the 9 of
// " (anniv.)", 30 in all, and " (Wedding)" leaves 20. A 20-character label leaves the name only 10
// and is itself cut: 10 + 2 + 18 = 30. A 31-character name loses one character; one of exactly 30
// is kept whole with no note. Two notes join with "; ".
INSTANTIATE_TEST_SUITE_P(
    Table, PlannedCandidate,
    ::testing::Values(
        PlanCase{"birthday with its year", birthday("Chidi Okafor", ymd(1992, 10, 3)),
                 {"3 Oct 1992", "Chidi Okafor", "03 Oct 1992", 1, true, ""}},
        PlanCase{"no year: a leap year keeps 29 February", birthday("Leap Day Baby", md(2, 29)),
                 {"29 Feb", "Leap Day Baby", "29 Feb 2000", 2, true, ""}},
        PlanCase{"anniversary gets its suffix", anniversary("Hiro Sato", ymd(2001, 4, 5)),
                 {"5 Apr 2001", "Hiro Sato (anniv.)", "05 Apr 2001", 1, true, ""}},
        PlanCase{"a long anniversary keeps its suffix",
                 anniversary("Maximilian Alexander von Habsburg", ymd(1990, 6, 2)),
                 {"2 Jun 1990", "Maximilian Alexander (anniv.)", "02 Jun 1990", 1, true, "shortened to fit"}},
        PlanCase{"a long name cut at thirty", birthday("Jean-Pierre Dupont-Aignan de la Tour", ymd(1960, 11, 30)),
                 {"30 Nov 1960", "Jean-Pierre Dupont-Aignan de l", "30 Nov 1960", 1, true, "shortened to fit"}},
        PlanCase{"Polish kept as written", birthday("Łukasz Dvořák", ymd(1979, 3, 8)),
                 {"8 Mar 1979", "Łukasz Dvořák", "08 Mar 1979", 1, true, ""}},
        PlanCase{"Chinese kept as written", birthday("李雷", ymd(1980, 1, 1)),
                 {"1 Jan 1980", "李雷", "01 Jan 1980", 1, true, ""}},
        PlanCase{"Greek kept as written", birthday("Αλέξανδρος", ymd(1975, 5, 6)),
                 {"6 May 1975", "Αλέξανδρος", "06 May 1975", 1, true, ""}},
        PlanCase{"Arabic kept as written", birthday("محمد", ymd(1988, 9, 12)),
                 {"12 Sep 1988", "محمد", "12 Sep 1988", 1, true, ""}},
        PlanCase{"Greek cut at thirty characters, not bytes",
                 birthday("Αλέξανδρος Παπαδόπουλος-Καραμανλής", ymd(1975, 5, 6)),
                 {"6 May 1975", "Αλέξανδρος Παπαδόπουλος-Καραμα", "06 May 1975", 1, true, "shortened to fit"}},
        PlanCase{"a long Greek anniversary keeps its suffix whole",
                 anniversary("Αλέξανδρος Παπαδόπουλος", ymd(1990, 6, 2)),
                 {"2 Jun 1990", "Αλέξανδρος Παπαδόπουλ (anniv.)", "02 Jun 1990", 1, true, "shortened to fit"}},
        PlanCase{"a name of noncharacters alone", birthday("\xEF\xBF\xBE", ymd(1980, 1, 1)),
                 {"1 Jan 1980", "", "", 0, false, "no letter of the name can be stored"}},
        PlanCase{"no name", birthday("", ymd(1980, 1, 1)), {"1 Jan 1980", "", "", 0, false, "the contact has no name"}},
        PlanCase{"a text value", birthday("A", std::nullopt, "circa 1800", "a text, not a date"),
                 {"circa 1800", "", "", 0, false, "a text, not a date"}},
        PlanCase{"before the calendar", birthday("J. S. Bach", ymd(1685, 3, 31), "1685-03-31"),
                 {"31 Mar 1685", "", "", 0, false, "outside the calendar (1753 to 9999)"}},
        PlanCase{"no such day", birthday("A", ymd(1985, 2, 31), "1985-02-31"),
                 {"1985-02-31", "", "", 0, false, "no such day"}},
        PlanCase{"no such day without a year", birthday("A", md(2, 30), "--0230"),
                 {"--0230", "", "", 0, false, "no such day"}},
        PlanCase{"already in the list", birthday("Anna Müller", ymd(1985, 1, 14)),
                 {"14 Jan 1985", "Anna Müller", "14 Jan 1985", 1, false, "already in the list"}},
        PlanCase{"the same name on another day is new", birthday("Anna Müller", ymd(1985, 1, 15)),
                 {"15 Jan 1985", "Anna Müller", "15 Jan 1985", 1, true, ""}},
        PlanCase{"no year matches the day in any year", birthday("Grace O'Neill", md(7, 4)),
                 {"4 Jul", "Grace O'Neill", "04 Jul 2000", 2, false, "already in the list"}},
        PlanCase{"one character too many is shortened", birthday("Jean-Pierre Dupont-Aignan de la", ymd(1960, 11, 30)),
                 {"30 Nov 1960", "Jean-Pierre Dupont-Aignan de l", "30 Nov 1960", 1, true, "shortened to fit"}},
        PlanCase{"thirty characters fit whole", birthday("Jean-Pierre Dupont-Aignan de l", ymd(1960, 11, 30)),
                 {"30 Nov 1960", "Jean-Pierre Dupont-Aignan de l", "30 Nov 1960", 1, true, ""}},
        PlanCase{"a labelled date: its label in the text, unchecked", labelled("Olaf", ymd(2005, 6, 18), "Wedding"),
                 {"18 Jun 2005", "Olaf (Wedding)", "18 Jun 2005", 1, false, "not a birthday or anniversary"}},
        PlanCase{"a labelled date without a year", labelled("Olaf", md(6, 18), "Other"),
                 {"18 Jun", "Olaf (Other)", "18 Jun 2000", 2, false, "not a birthday or anniversary"}},
        PlanCase{"a long name keeps the label whole",
                 labelled("Maximilian Alexander von Habsburg", ymd(2005, 6, 18), "Wedding"),
                 {"18 Jun 2005", "Maximilian Alexander (Wedding)", "18 Jun 2005", 1, false,
                  "not a birthday or anniversary; shortened to fit"}},
        PlanCase{"a long label leaves ten characters of the name",
                 labelled("Maximilian Alexander", ymd(2005, 6, 18), "Graduation in Bergen"),
                 {"18 Jun 2005", "Maximilian (Graduation in Berg", "18 Jun 2005", 1, false,
                  "not a birthday or anniversary; shortened to fit"}},
        PlanCase{"the same name on the same day", birthday("Anna Müller", ymd(1985, 1, 14)),
                 {"14 Jan 1985", "Anna Müller", "14 Jan 1985", 1, false, "already in the list"}}));

// A contact the user entered by hand under another text: a record of the same day whose text
// holds the contact's name as whole words, or is held in it.
TEST(ImportPlan, aRecordOfTheSameDayHoldingTheNameIsProbablyTheSamePerson) {
  RecordTable records;
  // A record whose text holds the name Anna Zoë followed by another word.
  records.setSlot(0, buildStoreLine("12 Mar 1990", fitTo30("Anna Zoë birthday"), "7", AnnualWithYear));
  // Olaf's day without its year, so a 3 August of any year matches it.
  records.setSlot(1, buildStoreLine("03 Aug 2000", fitTo30("Olaf"), "7", AnnualNoYear));
  // Annabel, so Anna appears in it only as part of a word, which does not count.
  records.setSlot(2, buildStoreLine("20 May 1980", fitTo30("Annabel"), "7", AnnualWithYear));
  const struct {
    const char* what;
    ContactDate date;
    std::string note;
  } rows[] = {
      {"the name in the record's text", birthday("Anna Zoë", ymd(1990, 3, 12)), "probably already in the list"},
      {"in another case, its accent typed apart", birthday("anna  zoe\u0308", ymd(1990, 3, 12)),
       "probably already in the list"},
      {"a part of it, as a word", birthday("Zoë", ymd(1990, 3, 12)), "probably already in the list"},
      {"no year: any year", birthday("Anna Zoë", md(3, 12)), "probably already in the list"},
      {"the record's text in the name", birthday("Olaf Berg", ymd(1975, 8, 3)), "probably already in the list"},
      {"an anniversary too", anniversary("Olaf Berg", ymd(2001, 8, 3)), "probably already in the list"},
      {"another year of a record with its year", birthday("Anna Zoë", ymd(1991, 3, 12)), ""},
      {"another day", birthday("Anna Zoë", ymd(1990, 3, 13)), ""},
      {"another person's day", birthday("Olaf Berg", ymd(1990, 3, 12)), ""},
      {"not within a word", birthday("Anna", ymd(1980, 5, 20)), ""},
  };
  // Each row runs alone against the same three records; a row is checked exactly when it has no
  // note. The second row shows that the match ignores case and doubled spaces and takes e followed
  // by a combining diaeresis as ë.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    AddressBook book;
    book.dates = {row.date};
    const ImportPlan plan = planImport(book, records);
    ASSERT_EQ(plan.candidates.size(), 1U);
    EXPECT_EQ(plan.candidates[0].note.toStdString(), row.note);
    EXPECT_EQ(plan.candidates[0].checked, row.note.empty());
  }
}

// Only the exact repeat of the first date starts unchecked as twice in the file; the same name a
// year later is a new date and stays checked.
TEST(ImportPlan, theSecondOfTwoEqualDatesStartsUnchecked) {
  AddressBook book;
  book.dates = {birthday("Ann", ymd(1990, 1, 1)), birthday("Ann", ymd(1990, 1, 1)), birthday("Ann", ymd(1991, 1, 1))};
  const ImportPlan plan = planImport(book, RecordTable());
  ASSERT_EQ(plan.candidates.size(), 3U);
  EXPECT_TRUE(plan.candidates[0].checked);
  EXPECT_FALSE(plan.candidates[1].checked);
  EXPECT_EQ(plan.candidates[1].note.toStdString(), "twice in the file");
  EXPECT_TRUE(plan.candidates[2].checked);
}

// Which of two dates of the same name count as one: a date without a year is the same as any
// of that day and month; one with a year only as that day (a date without a year stands in
// the year 2000, so it is that day of 2000 too).
TEST(ImportPlan, whatCountsAsTwiceInTheFile) {
  // A no-year 1 Jan after 1 Jan 1990 is a repeat, but 1 Jan 1990 after a no-year 1 Jan is not,
  // since the no-year date stands for 1 Jan 2000 alone; 1 Jan 2000 after it therefore is a repeat.
  // A refused second date keeps its own reason instead of being counted twice. An anniversary's
  // text gains its suffix, so it differs from the birthday.
  const struct {
    const char* what;
    ContactDate first, second;
    std::string secondNote;
  } rows[] = {
      {"the same day", birthday("Ann", ymd(1990, 1, 1)), birthday("Ann", ymd(1990, 1, 1)), "twice in the file"},
      {"another year", birthday("Ann", ymd(1990, 1, 1)), birthday("Ann", ymd(1991, 1, 1)), ""},
      {"another name", birthday("Ann", ymd(1990, 1, 1)), birthday("Bob", ymd(1990, 1, 1)), ""},
      {"no year after a year", birthday("Ann", ymd(1990, 1, 1)), birthday("Ann", md(1, 1)), "twice in the file"},
      {"a year after no year", birthday("Ann", md(1, 1)), birthday("Ann", ymd(1990, 1, 1)), ""},
      {"the year 2000 after no year", birthday("Ann", md(1, 1)), birthday("Ann", ymd(2000, 1, 1)), "twice in the file"},
      {"no year twice", birthday("Ann", md(2, 29)), birthday("Ann", md(2, 29)), "twice in the file"},
      {"after one that cannot be imported", birthday("Ann", ymd(1600, 1, 1), "1600-01-01"),
       birthday("Ann", ymd(1600, 1, 1), "1600-01-01"), "outside the calendar (1753 to 9999)"},
      {"an anniversary is another text", birthday("Ann", ymd(1990, 1, 1)), anniversary("Ann", ymd(1990, 1, 1)), ""},
  };
  // Only the second candidate's note and check are compared; the first is the date it may repeat.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    AddressBook book;
    book.dates = {row.first, row.second};
    const ImportPlan plan = planImport(book, RecordTable());
    ASSERT_EQ(plan.candidates.size(), 2U);
    EXPECT_EQ(plan.candidates[1].note.toStdString(), row.secondNote);
    EXPECT_EQ(plan.candidates[1].checked, row.secondNote.empty());
  }
}

// Already in the list comes before twice in the file, and a date of the list counts however
// often the file repeats it.
TEST(ImportPlan, alreadyInTheListWinsOverTwiceInTheFile) {
  // Each copy meets a record of the list, so all four read already in the list and none reads
  // twice in the file. Grace's 4 July 1996 matches her no-year record too.
  AddressBook book;
  book.dates = {birthday("Anna Müller", ymd(1985, 1, 14)), birthday("Anna Müller", ymd(1985, 1, 14)),
                birthday("Grace O'Neill", ymd(1996, 7, 4)), birthday("Grace O'Neill", md(7, 4))};
  const ImportPlan plan = planImport(book, listWithTwoRecords());
  ASSERT_EQ(plan.candidates.size(), 4U);
  for (const ImportCandidate& candidate : plan.candidates) EXPECT_EQ(candidate.note.toStdString(), "already in the list");
}

// 998 records leave 2 slots under the limit of 1000. leftOutAtLimit takes the checked count and
// the free slots: 5 checked with 2 free leave out 3, 2 with 2 leave out none, and 1 with no room
// leaves out 1.
TEST(ImportPlan, countsTheRoomLeftAndWhatTheLimitLeavesOut) {
  RecordTable records;
  for (int slot = 0; slot < 998; ++slot)
    records.setSlot(slot, buildStoreLine("01 Jan 2000", fitTo30("Filler"), "000", AnnualWithYear));
  AddressBook book;
  book.contactsWithoutDate = 4;
  const ImportPlan plan = planImport(book, records);
  EXPECT_EQ(plan.freeSlots, 2);
  // The count of contacts without a date passes from the book to the plan unchanged.
  EXPECT_EQ(plan.contactsWithoutDate, 4);
  EXPECT_EQ(leftOutAtLimit(5, plan.freeSlots), 3);
  EXPECT_EQ(leftOutAtLimit(2, plan.freeSlots), 0);
  EXPECT_EQ(leftOutAtLimit(1, 0), 1);
}

}  // namespace
