// frmImport: the list of an address book's dates, what the check boxes and the days hand back.
#include "exchange/import_dialog.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include "core/text_patterns.hpp"

using namespace dayvane;

namespace {

// Builds a date with its year; none of the dialog's cases need a date without one.
CardDate ymd(int year, unsigned month, unsigned day) { return {year, month, day}; }

// Ann and Ben new, Cleo already in the list, a text date not importable; two contacts without a date.
ImportPlan planOfFour(int recordsInList = 1) {
  RecordTable records;
  // Each slot gets the same record of Cleo's birthday. With the default of one record, Cleo's row
  // is marked already in the list. With 999 records, one slot is left under the limit of 1000 that
  // the limit test's label names.
  for (int slot = 0; slot < recordsInList; ++slot)
    records.setSlot(slot, buildStoreLine("03 Mar 1983", fitTo30("Cleo"), "0", AnnualWithYear));
  AddressBook book;
  // Used only for the summary line: contacts without a date get no row in the list.
  book.contactsWithoutDate = 2;
  book.dates = {{ContactDateKind::Birthday, "Ann", ymd(1981, 1, 1), {}, {}, {}},
                {ContactDateKind::Anniversary, "Ben", ymd(1982, 2, 2), {}, {}, {}},
                {ContactDateKind::Birthday, "Cleo", ymd(1983, 3, 3), {}, {}, {}},
                {ContactDateKind::Birthday, "Dora", std::nullopt, "circa 1800", "a text, not a date", {}}};
  return planImport(book, records);
}

// Looks a widget up by its object name, so a missing widget is reported with the name the dialog
// lacks.
template <typename T>
T* child(QDialog& dialog, const char* name) {
  T* found = dialog.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// Gathers the text of every column of a row, in the order date, event text, warning type, note, so
// a whole row compares as one list.
QStringList rowTexts(QTreeWidgetItem* item) {
  QStringList texts;
  for (int column = 0; column < item->columnCount(); ++column) texts << item->text(column);
  return texts;
}

// Dora's date is a text, so her row shows the raw value and no type, and it is disabled. Cleo's
// row starts unchecked because the plan marked it already in the list. The new dates start
// checked.
TEST(ImportDialog, listsEveryDateWithItsTextTypeAndNote) {
  ImportDialog dialog(planOfFour());
  auto* list = child<QTreeWidget>(dialog, "lstImport");
  ASSERT_EQ(list->topLevelItemCount(), 4);
  EXPECT_EQ(rowTexts(list->topLevelItem(0)), (QStringList{"1 Jan 1981", "Ann", "Annual With Year", ""}));
  EXPECT_EQ(rowTexts(list->topLevelItem(1)), (QStringList{"2 Feb 1982", "Ben (anniv.)", "Annual With Year", ""}));
  EXPECT_EQ(rowTexts(list->topLevelItem(2)), (QStringList{"3 Mar 1983", "Cleo", "Annual With Year", "already in the list"}));
  EXPECT_EQ(rowTexts(list->topLevelItem(3)), (QStringList{"circa 1800", "Dora", "", "a text, not a date"}));
  EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
  EXPECT_EQ(list->topLevelItem(2)->checkState(0), Qt::Unchecked);
  EXPECT_FALSE(list->topLevelItem(3)->flags() & Qt::ItemIsEnabled);
  EXPECT_EQ(child<QLabel>(dialog, "lblImportSummary")->text(), "4 dates in the file.  2 contacts without a date, not listed.");
  auto* days = child<QSpinBox>(dialog, "spnWarningDays");
  EXPECT_EQ(days->value(), 7);
  EXPECT_EQ(days->minimum(), 0);
  EXPECT_EQ(days->maximum(), 365);
}

TEST(ImportDialog, importHandsBackTheCheckedEventsAndTheDays) {
  ImportDialog dialog(planOfFour());
  // Shown first, so the end of the test can see that Import closed it.
  dialog.show();
  auto* list = child<QTreeWidget>(dialog, "lstImport");
  list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);  // Ann left out, Cleo added after all
  list->topLevelItem(2)->setCheckState(0, Qt::Checked);
  auto* days = child<QSpinBox>(dialog, "spnWarningDays");
  // Selecting first makes the typed 14 replace the default 7 instead of joining it.
  days->selectAll();
  QTest::keyClicks(days, "14");
  QTest::mouseClick(child<QPushButton>(dialog, "cmdImport"), Qt::LeftButton);

  // Ben, left untouched, comes before Cleo, who was checked last, so the events follow the list's
  // order.
  const std::optional<ImportChoice> choice = dialog.choice();
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->warningDays, 14);
  ASSERT_EQ(choice->events.size(), 2U);
  EXPECT_EQ(choice->events[0].eventText, "Ben (anniv.)");
  EXPECT_EQ(choice->events[1].eventText, "Cleo");
  EXPECT_FALSE(dialog.isVisible());
}

TEST(ImportDialog, cancelAndEscapeHandBackNothing) {
  // Runs once by the Cancel button and once by Escape; either way the dialog closes and choice()
  // stays empty.
  for (const bool escape : {false, true}) {
    ImportDialog dialog(planOfFour());
    dialog.show();
    if (escape)
      QTest::keyClick(&dialog, Qt::Key_Escape);
    else
      QTest::mouseClick(child<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog.choice()) << (escape ? "Escape" : "Cancel");
    EXPECT_FALSE(dialog.isVisible());
  }
}

TEST(ImportDialog, theLimitLeavesOutTheLastCheckedAndSaysHowMany) {
  // 999 records under a limit of 1000 leave one slot, and Ann and Ben start checked, so 2 − 1 = 1
  // is left out. Unchecking Ben leaves one checked, which fits, so the note hides; checking him
  // again brings the count back to two.
  ImportDialog dialog(planOfFour(999));  // room for one more
  auto* limit = child<QLabel>(dialog, "lblImportLimit");
  EXPECT_FALSE(limit->isHidden());
  EXPECT_EQ(limit->text(), "The list holds at most 1000 events: 1 of the checked will be left out.");
  auto* list = child<QTreeWidget>(dialog, "lstImport");
  list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  EXPECT_TRUE(limit->isHidden());
  list->topLevelItem(1)->setCheckState(0, Qt::Checked);

  dialog.show();
  // Ann, the first checked row, is kept; Ben, the last checked, is the one the limit leaves out.
  QTest::keyClick(&dialog, Qt::Key_Return);  // Import is the default button
  const std::optional<ImportChoice> choice = dialog.choice();
  ASSERT_TRUE(choice);
  ASSERT_EQ(choice->events.size(), 1U);
  EXPECT_EQ(choice->events[0].eventText, "Ann");
}

// Cleo starts unchecked and Dora cannot be checked, so unchecking Ann and Ben leaves nothing to
// import.
TEST(ImportDialog, nothingCheckedDisablesImport) {
  ImportDialog dialog(planOfFour());
  auto* list = child<QTreeWidget>(dialog, "lstImport");
  list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  EXPECT_FALSE(child<QPushButton>(dialog, "cmdImport")->isEnabled());
}

}  // namespace

// Widgets need a QApplication, so it is made before any test runs and lives until they all end.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
