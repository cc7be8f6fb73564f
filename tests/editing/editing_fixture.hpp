#pragma once
// A program started on a data file and put into the edit view, with its editing windows at hand.
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "core/record_line.hpp"
#include "editing/calendar_dialog.hpp"
#include "editing/event_dialog.hpp"
#include "tests/shell/program_fixture.hpp"

namespace dayvane::testing {

// Records that are not due on the fixture's today (30 Dec 2000), so the reminder view shows
// the three "No Reminders Today" lines.
inline const std::string kAlpha = recordLine("05 Jun 1975", "Alpha", "014", '1');
inline const std::string kBeta = recordLine("10 Jul 1980", "Beta", "005", '2');
inline const std::string kGamma = recordLine("15 Aug 1985", "Gamma", "000", '3');
// Beta as the edit view shows it: a type-2 date without its year.
inline const std::string kBetaListed = recordLine("10 Jul     ", "Beta", "005", '2');

class EditingFixture : public ProgramFixture {
 protected:
  void startInEditView(const std::vector<std::string>& records) {
    writeSettings("events.dat", "30", "False");
    writeFile("events.dat", records);
    start();
    ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
    click("cmdChange");
  }

  QWidget* addDialog() { return programWindow("frmAddData"); }
  QWidget* changeDialog() { return programWindow("frmChangeData"); }
  QWidget* calendar() { return programWindow("frmCalandar"); }

  void clickIn(QWidget* window, const char* name) { control<QAbstractButton>(window, name)->click(); }
  QString textIn(QWidget* window, const char* name) { return control<QLineEdit>(window, name)->text(); }
  bool checkedIn(QWidget* window, const char* name) { return control<QRadioButton>(window, name)->isChecked(); }
  // Types into the event box one key at a time, any character (QTest::keyClicks knows ASCII only).
  void typeEvent(QWidget* window, const QString& text, bool clearFirst = true) {
    QLineEdit* box = control<QLineEdit>(window, "txtEvent");
    if (clearFirst) box->clear();
    for (const char32_t character : text.toUcs4()) {
      const QString key = QString::fromUcs4(&character, 1);
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
      QApplication::sendEvent(box, &press);
      QApplication::sendEvent(box, &release);
    }
  }

  // Edit on a list line, which opens the change dialog.
  void edit(int line) {
    mainWindow().selectLine(line);
    click("cmdEditEvent");
  }

  std::string slot(int index) const { return program->document().event(index).line; }
  std::vector<std::string> firstSlots(int count) const {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(slot(i));
    return lines;
  }
  static QStringList lines(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list << QString::fromStdString(text);
    return list;
  }
};

}  // namespace dayvane::testing
