// Finding an event by typing in the edit view's list, as in a file manager: letters find an
// event by the start of its text, else by any part of it; digits find a line by its date.
#include <QApplication>
#include <QListView>

#include "tests/editing/editing_fixture.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

const std::vector<std::string> kEvents = {
    recordLine("05 Jun 1975", "Alpha", "014", '1'),             // 0
    recordLine("21 Apr 1960", "Sally's party", "003", '1'),     // 1: "al" inside
    recordLine("15 Aug 1985", "Gamma", "000", '3'),             // 2
    recordLine("01 Feb 1990", "albert's birthday", "007", '1'), // 3: "al" in small letters
    recordLine("12 Mar 1970", "Grandpa Joe", "010", '2'),       // 4
    recordLine("15 Jan 1999", "Boat trip", "000", '1'),         // 5
};

class TypeToFindTest : public EditingFixture {
 protected:
  void SetUp() override { interval_ = QApplication::keyboardInputInterval(); }
  void TearDown() override { QApplication::setKeyboardInputInterval(interval_); }

  // Each burst is typed key after key within the keyboard input interval, and the bursts
  // after a pause longer than it: the interval is set around them instead of waiting.
  void type(const std::vector<QString>& bursts) {
    QWidget* list = control("lstRemind");
    for (const QString& burst : bursts) {
      QApplication::setKeyboardInputInterval(-1);  // every key is too late to go on a search
      QTest::keyClicks(list, burst.left(1));
      QApplication::setKeyboardInputInterval(3'600'000);
      QTest::keyClicks(list, burst.mid(1));
    }
  }

 private:
  int interval_ = 0;
};

struct FindCase {
  const char* name;
  int selectedBefore;  // -1: none
  std::vector<QString> bursts;
  int found;           // the line selected after them
};

TEST_F(TypeToFindTest, typing_movesToTheNextEventThatStartsWithItOrElseContainsIt) {
  const std::vector<FindCase> cases = {
      {"the start of a text, in any case", -1, {"AL"}, 0},
      {"below the current line, one that starts with it before one that contains it", 0, {"al"}, 3},
      {"round from the top", 3, {"al"}, 0},
      {"a text that only contains it", 0, {"PARTY"}, 1},
      {"a longer search stays on the current line while it matches", -1, {"gam"}, 2},
      {"a longer search moves on once it does not", -1, {"gr"}, 4},
      {"the same letter again moves to the next event with it", -1, {"gg"}, 4},
      {"searches one after another, round from the top", -1, {"g", "g", "g"}, 2},
      {"nothing found keeps the line", 1, {"xyz"}, 1},
      {"digits find the date", -1, {"15"}, 2},
      {"digits again find the next date", 2, {"15"}, 5},
      {"a whole date", -1, {"01 Feb"}, 3},
  };
  for (const FindCase& row : cases) {
    SCOPED_TRACE(row.name);
    program.reset();
    startInEditView(kEvents);
    mainWindow().selectLine(row.selectedBefore);
    const QStringList shown = listLines();
    type(row.bursts);
    EXPECT_EQ(mainWindow().selectedLine(), row.found);
    EXPECT_EQ(listLines(), shown);
  }
}

// The search has no box of its own: the window looks as it did.
TEST_F(TypeToFindTest, typing_showsNoSearchBox) {
  startInEditView(kEvents);
  const auto visibleControls = [&] {
    QList<QWidget*> visible;
    for (QWidget* child : mainWindow().findChildren<QWidget*>())
      if (child->isVisible()) visible << child;
    return visible;
  };
  const QList<QWidget*> before = visibleControls();
  type({"gr"});
  EXPECT_EQ(mainWindow().selectedLine(), 4);
  EXPECT_EQ(visibleControls(), before);
  for (QWidget* shown : QApplication::topLevelWidgets())
    EXPECT_TRUE(shown == &mainWindow() || !shown->isVisible()) << shown->metaObject()->className();
}

}  // namespace
