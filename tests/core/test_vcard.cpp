// The dates of address books' exports, from files shaped as each program writes them.
#include "core/vcard.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dayvane;

namespace {

// Short names for the three kinds, so each row below reads as kind, name, date, reason and label.
constexpr auto Birthday = ContactDateKind::Birthday;
constexpr auto Anniversary = ContactDateKind::Anniversary;
constexpr auto Other = ContactDateKind::Other;

// One date as a row of the tables compares it: the contact's display name, the date when one was
// read, and otherwise the reason in whyNoDate. The label defaults to empty, so rows for birthdays
// and anniversaries can leave it out.
struct Expected {
  ContactDateKind kind;
  std::string name;
  // In every row here, either this is set and whyNoDate is empty, or it is empty and whyNoDate
  // says why, e.g. "a text, not a date".
  std::optional<CardDate> date;
  std::string whyNoDate;
  std::string label = {};
};

// Copies each ContactDate of the book into an Expected, in the book's order. A whole book then
// compares to a vector of rows with one EXPECT_EQ, and that comparison checks the order too.
std::vector<Expected> asExpected(const AddressBook& book) {
  std::vector<Expected> found;
  for (const ContactDate& date : book.dates)
    found.push_back({date.kind, date.name, date.date, date.whyNoDate, date.label});
  return found;
}

// Field by field, because Expected has no comparison of its own. It sits in the same namespace as
// Expected, so gtest's EXPECT_EQ finds it by argument-dependent lookup.
bool operator==(const Expected& a, const Expected& b) {
  return a.kind == b.kind && a.name == b.name && a.date == b.date && a.whyNoDate == b.whyNoDate && a.label == b.label;
}

// gtest calls this to show an Expected when a check fails. ymd(1985, 1, 14) prints as 1985-1-14
// with no padding. md(7, 4) prints "----" and then "-7-4", giving -----7-4. When there is no date,
// the reason is printed in its place.
void PrintTo(const Expected& e, std::ostream* out) {
  *out << (e.kind == Birthday ? "birthday " : e.kind == Anniversary ? "anniversary " : "other ") << '"' << e.name
       << "\" ";
  if (!e.label.empty()) *out << "labelled \"" << e.label << "\" ";
  if (e.date) *out << (e.date->year ? std::to_string(*e.date->year) : "----") << '-' << e.date->month << '-' << e.date->day;
  *out << e.whyNoDate;
}

// md leaves the year empty, as a card does that gives only a month and a day (BDAY:--0114 gives
// md(1, 14)).
CardDate ymd(int year, unsigned month, unsigned day) { return {year, month, day}; }
CardDate md(unsigned month, unsigned day) { return {std::nullopt, month, day}; }

// One export file, read from the vcard folder under DAYVANE_TEST_DATA, with its dates in the order
// the reader must give them.
struct ExportCase {
  const char* file;
  std::vector<Expected> dates;
  // contacts counts every card. withoutDate counts the cards that give no date at all. In
  // thunderbird.vcf, 3 cards with dates for only Anna and Leap Day Baby leave 1 without a date.
  int contacts;
  int withoutDate;
};

// Only the file name is printed, so a failing row is named by its file.
void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.file; }

class AddressBookExport : public ::testing::TestWithParam<ExportCase> {};

// ASSERT stops the test when the file cannot be read and shows the reader's reason. After that,
// the dates and both counts are compared.
TEST_P(AddressBookExport, givesEachContactsDatesWithItsName) {
  const ExportCase& c = GetParam();
  const FileResult<AddressBook> book = readVCardFile(std::string(DAYVANE_TEST_DATA) + "/vcard/" + c.file);
  ASSERT_TRUE(book.ok()) << book.reason();
  EXPECT_EQ(asExpected(*book), c.dates);
  EXPECT_EQ(book->contacts, c.contacts);
  EXPECT_EQ(book->contactsWithoutDate, c.withoutDate);
}

// A contact's birthday comes first, then its anniversary and its labelled dates, and contacts
// follow the file's order. A birthday stored without a year (Leap Day Baby's 2-29, Grace's 7-4,
// Hiro's 12-25) comes back as month and day only, and 29 February is kept as given.
INSTANTIATE_TEST_SUITE_P(
    RealShapes, AddressBookExport,
    ::testing::Values(
        ExportCase{"thunderbird.vcf",
                   {{Birthday, "Anna Müller", ymd(1985, 1, 14), ""},
                    {Anniversary, "Anna Müller", ymd(2010, 6, 12), ""},
                    {Birthday, "Leap Day Baby", md(2, 29), ""}},
                   3, 1},
        ExportCase{"evolution.vcf",
                   {{Birthday, "Łukasz Wójcik", ymd(1979, 3, 8), ""},
                    {Anniversary, "Łukasz Wójcik", ymd(2004, 9, 18), ""},
                    {Birthday, "John Paul Smith", ymd(1950, 7, 23), ""}},
                   2, 0},
        ExportCase{"kde.vcf",
                   {{Birthday, "Jean-Pierre Dupont", ymd(1960, 11, 30), ""},
                    {Anniversary, "Jean-Pierre Dupont", ymd(1988, 5, 21), ""}},
                   1, 0},
        ExportCase{"google.vcf",
                   {{Birthday, "Grace O'Neill", md(7, 4), ""},
                    {Anniversary, "Grace O'Neill", ymd(2015, 8, 1), ""},
                    {Other, "Grace O'Neill", ymd(2019, 1, 1), "", "First day at work"}},
                   2, 1},
        ExportCase{"apple.vcf",
                   {{Birthday, "Hiro Sato", md(12, 25), ""},
                    {Anniversary, "Hiro Sato", ymd(2001, 4, 5), ""},
                    {Birthday, "Chidi Okafor", ymd(1992, 10, 3), ""}},
                   2, 0},
        ExportCase{"outlook21.vcf",
                   {{Birthday, "Björk Guðmundsdóttir", ymd(1965, 11, 21), ""},
                    {Birthday, "Jürgen Müller", ymd(1970, 1, 1), ""}},
                   2, 0}));

// Only the card's own lines, each ended by CRLF. readsItsDate wraps them in BEGIN:VCARD,
// VERSION:3.0 and END:VCARD.
struct CardCase {
  const char* what;
  std::string card;  // the lines between BEGIN:VCARD and END:VCARD
  Expected date;
};

void PrintTo(const CardCase& c, std::ostream* out) { *out << c.what; }

class OneCard : public ::testing::TestWithParam<CardCase> {};

// Each card here must give exactly one date. The size assertion stops the test before front()
// would be called on an empty vector.
TEST_P(OneCard, readsItsDate) {
  const CardCase& c = GetParam();
  const FileResult<AddressBook> book = readVCards("BEGIN:VCARD\r\nVERSION:3.0\r\n" + c.card + "END:VCARD\r\n");
  ASSERT_TRUE(book.ok()) << book.reason();
  ASSERT_EQ(book->dates.size(), 1U);
  EXPECT_EQ(asExpected(*book).front(), c.date);
}

// Worked rows: a time and zone after the date are dropped without conversion, so 23:30 at +01:00
// stays on the 14th. An X-APPLE-OMIT-YEAR of 1604 on a 1985 date keeps 1985. 1985-02-31 comes back
// unchecked. A continuation line's leading tab or blank is removed with the line break before it,
// so "Jo" and "hn Smith" join. An escaped newline in FN becomes a blank. An empty FN is built from
// N's given, additional and family parts. Only the first BDAY counts.
INSTANTIATE_TEST_SUITE_P(
    Lines, OneCard,
    ::testing::Values(
        CardCase{"compact date", "FN:A\r\nBDAY:19850114\r\n", {Birthday, "A", ymd(1985, 1, 14), ""}},
        CardCase{"date with a time and zone", "FN:A\r\nBDAY:1985-01-14T23:30:00.000+01:00\r\n",
                 {Birthday, "A", ymd(1985, 1, 14), ""}},
        CardCase{"no year, compact", "FN:A\r\nBDAY:--0114\r\n", {Birthday, "A", md(1, 14), ""}},
        CardCase{"no year, dashed", "FN:A\r\nBDAY;VALUE=date:--01-14\r\n", {Birthday, "A", md(1, 14), ""}},
        CardCase{"Apple's year kept when it is not the omitted one",
                 "FN:A\r\nBDAY;X-APPLE-OMIT-YEAR=1604:1985-01-14\r\n", {Birthday, "A", ymd(1985, 1, 14), ""}},
        CardCase{"a text value", "FN:A\r\nBDAY;VALUE=text:circa 1800\r\n", {Birthday, "A", std::nullopt, "a text, not a date"}},
        CardCase{"parameters in any case", "FN:A\r\nbday;value=TEXT:circa 1800\r\n",
                 {Birthday, "A", std::nullopt, "a text, not a date"}},
        CardCase{"year and month only", "FN:A\r\nBDAY:1985-01\r\n", {Birthday, "A", std::nullopt, "no day and month"}},
        CardCase{"a day alone", "FN:A\r\nBDAY:---14\r\n", {Birthday, "A", std::nullopt, "no day and month"}},
        CardCase{"words", "FN:A\r\nBDAY:next Tuesday\r\n", {Birthday, "A", std::nullopt, "not a date"}},
        CardCase{"an impossible day is left to the caller", "FN:A\r\nBDAY:19850231\r\n",
                 {Birthday, "A", ymd(1985, 2, 31), ""}},
        CardCase{"group prefix and lower-case names", "item3.fn:A\r\nitem4.Bday:1985-01-14\r\n",
                 {Birthday, "A", ymd(1985, 1, 14), ""}},
        CardCase{"escapes in the name", "FN:Smith\\, John\\; Jr.\\nthe elder\r\nBDAY:1985-01-14\r\n",
                 {Birthday, "Smith, John; Jr. the elder", ymd(1985, 1, 14), ""}},
        CardCase{"folded with a tab", "FN:Jo\r\n\thn Smith\r\nBDAY:1985-01-\r\n 14\r\n",
                 {Birthday, "John Smith", ymd(1985, 1, 14), ""}},
        CardCase{"quoted parameter holding a colon", "FN;X-NOTE=\"a:b;c\":Ann\r\nBDAY:1985-01-14\r\n",
                 {Birthday, "Ann", ymd(1985, 1, 14), ""}},
        CardCase{"name built from N when FN is empty", "FN:\r\nN:Doe;Jane;Ann\\,Marie;;\r\nBDAY:1985-01-14\r\n",
                 {Birthday, "Jane Ann Marie Doe", ymd(1985, 1, 14), ""}},
        CardCase{"no name at all", "BDAY:1985-01-14\r\n", {Birthday, "", ymd(1985, 1, 14), ""}},
        CardCase{"Latin-1 without CHARSET", "FN:Ren\xE9\r\nBDAY:1985-01-14\r\n", {Birthday, "René", ymd(1985, 1, 14), ""}},
        CardCase{"X-ANNIVERSARY", "FN:A\r\nX-ANNIVERSARY:2000-05-06\r\n", {Anniversary, "A", ymd(2000, 5, 6), ""}},
        CardCase{"Outlook's X-MS-ANNIVERSARY", "FN:A\r\nX-MS-ANNIVERSARY:20000506\r\n",
                 {Anniversary, "A", ymd(2000, 5, 6), ""}},
        CardCase{"Apple's anniversary label", "FN:A\r\nitem1.X-ABDATE:2000-05-06\r\nitem1.X-ABLabel:_$!<Anniversary>!$_\r\n",
                 {Anniversary, "A", ymd(2000, 5, 6), ""}},
        CardCase{"a date with a label of its own", "FN:Olaf\r\nitem1.X-ABDATE:2005-06-18\r\nitem1.X-ABLabel:Wedding\r\n",
                 {Other, "Olaf", ymd(2005, 6, 18), "", "Wedding"}},
        CardCase{"its label before it, in another case",
                 "FN:Olaf\r\nITEM2.X-ABLabel:Wedding\r\nitem2.x-abdate:--0618\r\n",
                 {Other, "Olaf", md(6, 18), "", "Wedding"}},
        CardCase{"Apple's own label for other dates", "FN:A\r\nitem1.X-ABDATE:2000-05-06\r\nitem1.X-ABLabel:_$!<Other>!$_\r\n",
                 {Other, "A", ymd(2000, 5, 6), "", "Other"}},
        CardCase{"only the first birthday", "FN:A\r\nBDAY:2000-05-06\r\nBDAY:2001-05-06\r\n",
                 {Birthday, "A", ymd(2000, 5, 6), ""}}));

// Bytes handed straight to readVCards, and the exact reason the failure must give.
struct BadFile {
  const char* what;
  std::string bytes;
  std::string reason;
};

void PrintTo(const BadFile& c, std::ostream* out) { *out << c.what; }

class InvalidFile : public ::testing::TestWithParam<BadFile> {};

// There is no book to look at, so only the reason is compared, word for word.
TEST_P(InvalidFile, givesTheReason) {
  const FileResult<AddressBook> book = readVCards(GetParam().bytes);
  ASSERT_FALSE(book.ok());
  EXPECT_EQ(book.reason(), GetParam().reason);
}

// The UTF-16 row has a zero byte after each letter. Its length of 10 is passed to std::string, so
// the zeros stay in; built from the literal alone, the string would end at the first zero. The
// last row shows that cards are counted from 1 in the reason.
INSTANTIATE_TEST_SUITE_P(
    Files, InvalidFile,
    ::testing::Values(BadFile{"empty", "", "no vCard in the file"},
                      BadFile{"a calendar instead", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", "no vCard in the file"},
                      BadFile{"UTF-16", std::string("B\0E\0G\0I\0N\0", 10), "not a text file"},
                      BadFile{"cut short", "BEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:B\r\n",
                              "card 2 has no END:VCARD"}));

// A card's labelled dates follow its birthday and anniversary, each with its label; a date
// without a label, or with another group's, says nothing of what it is and is left out.
TEST(VCardFile, aCardGivesEveryLabelledDateAfterItsBirthdayAndAnniversary) {
  // item3's date carries only item4's label, and the bare X-ABDATE has no group at all, so neither
  // gives a date. item5's Apple anniversary label turns its date into the anniversary. The BDAY
  // comes last in the card but first in the result.
  const FileResult<AddressBook> book = readVCards(
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Olaf Berg\r\n"
      "item1.X-ABDATE:2005-06-18\r\nitem1.X-ABLabel:Wedding\r\n"
      "item2.X-ABDATE:2012-09-01\r\nitem2.X-ABLabel:Moved to Bergen\r\n"
      "item3.X-ABDATE:2001-01-01\r\nitem4.X-ABLabel:Nothing here\r\n"
      "X-ABDATE:2002-02-02\r\n"
      "item5.X-ABDATE:1999-04-04\r\nitem5.X-ABLabel:_$!<Anniversary>!$_\r\n"
      "BDAY:1970-03-03\r\nEND:VCARD\r\n");
  ASSERT_TRUE(book.ok()) << book.reason();
  // First the birthday, then the anniversary, then the labelled dates in the card's order, each
  // with its own label.
  EXPECT_EQ(asExpected(*book), (std::vector<Expected>{{Birthday, "Olaf Berg", ymd(1970, 3, 3), ""},
                                                      {Anniversary, "Olaf Berg", ymd(1999, 4, 4), ""},
                                                      {Other, "Olaf Berg", ymd(2005, 6, 18), "", "Wedding"},
                                                      {Other, "Olaf Berg", ymd(2012, 9, 1), "", "Moved to Bergen"}}));
  // The card has dates, so none of the book's contacts counts as one without a date.
  EXPECT_EQ(book->contactsWithoutDate, 0);
}

TEST(VCardFile, missingFileGivesTheSystemsReason) {
  // The folder does not exist. The reason is the system's text for that error, not one of the
  // reader's own.
  const FileResult<AddressBook> book = readVCardFile("/nonexistent/contacts.vcf");
  ASSERT_FALSE(book.ok());
  EXPECT_EQ(book.reason(), "No such file or directory");
}

TEST(VCardFile, nestedAgentCardIsSkipped) {
  // This card uses LF-only line ends. The AGENT value is a whole card nested inside Boss's card.
  // Its BDAY of 1990 is not given, and its END:VCARD does not end the outer card, so the 1960 BDAY
  // after it still belongs to Boss.
  const FileResult<AddressBook> book = readVCards(
      "BEGIN:VCARD\nFN:Boss\nAGENT:\nBEGIN:VCARD\nFN:Assistant\nBDAY:19900101\nEND:VCARD\nBDAY:19600202\nEND:VCARD\n");
  ASSERT_TRUE(book.ok());
  // Exactly one date, so the nested card added nothing.
  ASSERT_EQ(book->dates.size(), 1U);
  EXPECT_EQ(book->dates[0].name, "Boss");
  EXPECT_EQ(book->dates[0].date, ymd(1960, 2, 2));
}

}  // namespace
