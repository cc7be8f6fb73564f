// The events an import stores, made from the plan's candidates as the add dialog makes an event:
// the lines stored are the very bytes the import has always stored.
#include <gtest/gtest.h>

#include "exchange/calendar_exchange.hpp"
#include "exchange/import_plan.hpp"

using namespace dayvane;

namespace {

ContactDate birthday(const char* name, CardDate date) { return {ContactDateKind::Birthday, name, date, {}, {}, {}}; }
ContactDate anniversary(const char* name, CardDate date) { return {ContactDateKind::Anniversary, name, date, {}, {}, {}}; }

std::string padded(std::string text, int blanks) { return text + std::string(static_cast<std::size_t>(blanks), ' '); }

TEST(ImportedEvents, storeTheLinesTheImportHasAlwaysStored) {
  const struct {
    ContactDate contact;
    int warningDays;
    std::string line;  // as stored: UTF-8, the text padded to thirty characters
  } rows[] = {
      {birthday("Anna Müller", {1985, 1, 14}), 10, padded("14 Jan 1985   Anna Müller", 19) + "   010    1"},
      {birthday("Zoë Ångström-Ñúñez", {1990, 3, 3}), 0, padded("03 Mar 1990   Zoë Ångström-Ñúñez", 12) + "   000    1"},
      {birthday("山田 太郎", {1977, 11, 30}), 7, padded("30 Nov 1977   山田 太郎", 25) + "   007    1"},
      {birthday("Дмитрий Иванович", {std::nullopt, 2, 29}), 365,
       padded("29 Feb 2000   Дмитрий Иванович", 14) + "   365    2"},
      {anniversary("Hiro Sato", {2001, 4, 5}), 365, padded("05 Apr 2001   Hiro Sato (anniv.)", 12) + "   365    1"},
      // Thirty characters exactly, and more: cut at the thirtieth; an anniversary's name is cut
      // so that its suffix shows.
      {birthday("Abcdefghij Klmnopqrst Uvwxyzab", {2010, 12, 31}), 30,
       "31 Dec 2010   Abcdefghij Klmnopqrst Uvwxyzab   030    1"},
      {birthday("Maximilian Alexander von Habsburg", {1960, 6, 1}), 14,
       "01 Jun 1960   Maximilian Alexander von Habsb   014    1"},
      {anniversary("Hiroshi Yamamoto-Watanabe", {1999, 9, 9}), 1,
       "09 Sep 1999   Hiroshi Yamamoto-Wata (anniv.)   001    1"},
      {anniversary("Éloïse Françoise Bérénice Dupont", {std::nullopt, 5, 17}), 3,
       "17 May 2000   Éloïse Françoise Béré (anniv.)   003    2"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.contact.name);
    const ImportPlan plan = planImport(AddressBook{{row.contact}, 1, 0}, RecordTable());
    ASSERT_EQ(plan.candidates.size(), 1u);
    ASSERT_TRUE(plan.candidates[0].importable) << plan.candidates[0].note.toStdString();
    const std::vector<Event> events = importedEvents(ImportChoice{plan.candidates, row.warningDays, 0});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].line, row.line);
    // Every field as a read of that line gives it.
    EXPECT_EQ(events[0], Event::fromLine(row.line));
  }
}

}  // namespace
