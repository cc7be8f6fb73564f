// The floor for a window like Dayvane's: the main window's content, built from the same widgets
// with the same fonts, geometry and list lines, and nothing else (no settings or data file read,
// no icon, no printing, no flash screen). The plain controls take the application's default font
// family, the desktop's own, as the program's do. Like the others it ends at its first 200 ms tick.
//
// It is a yardstick, so it is written out here in full instead of calling the program's window
// code: it must not move when the program changes. The list lines come from the program's own
// reminder rule, over records made in memory by the same rule as startup_bench.sh's data file,
// so the list holds exactly what the program shows on the day the benchmark runs.
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <string>
#include <vector>

#include "core/date_patterns.hpp"
#include "core/record_table.hpp"
#include "reminders/reminder_list.hpp"

namespace {

constexpr int kRecords = 1000;
const QColor kDarkBlue(0, 0, 192);

int twipsToPixels(int twips) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
  return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QFont namedFont(const char* family, double points, bool bold = false) {
  QFont font(QString::fromLatin1(family));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QFont defaultFamilyFont(double points, bool bold = false) {
  QFont font = QApplication::font();
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

void paintOn(QWidget* widget, const QColor& background, const QColor& text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::Base, background);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QLabel* namedLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                        int height) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  placeTwips(button, left, top, width, height);
  button->setAutoDefault(false);
  return button;
}

QAction* addItem(QMenu* menu, const char* name, const QString& caption, bool enabled) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setEnabled(enabled);
  return action;
}

void appendDigits(std::string& line, int value, int digits) {
  for (int unit = digits == 3 ? 100 : 10; unit > 0; unit /= 10) line += static_cast<char>('0' + value / unit % 10);
}

// The records of startup_bench.sh's data file, in the same 55 columns, written out by hand:
// snprintf would cost this yardstick several times what the program spends reading the file.
dayvane::RecordTable benchmarkRecords() {
  dayvane::RecordTable records;
  for (int i = 0; i < kRecords; ++i) {
    std::string line;
    line.reserve(55);
    appendDigits(line, i % 28 + 1, 2);
    line += " Jan 19";
    appendDigits(line, i % 100, 2);
    line += "   Event number ";
    line += std::to_string(i);
    line.resize(44, ' ');
    line += "   ";
    appendDigits(line, i % 366, 3);
    line += "    ";
    line += static_cast<char>('0' + i % 3 + 1);
    records.setSlot(i, std::move(line));
  }
  return records;
}

dayvane::Date today() {
  const QDate date = QDate::currentDate();
  return dayvane::Date{std::chrono::year{date.year()}, std::chrono::month{static_cast<unsigned>(date.month())},
                       std::chrono::day{static_cast<unsigned>(date.day())}};
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setObjectName(QStringLiteral("frmRemind"));
  window.setWindowTitle(QStringLiteral("Dayvane 1.0"));

  // The menus, in the reminder view's states, with their keys.
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("File"));
  addItem(file, "OpenFile", QStringLiteral("&Open"), true)->setShortcuts(QKeySequence::Open);
  addItem(file, "SaveDataFile", QStringLiteral("&Save"), false)->setShortcuts(QKeySequence::Save);
  addItem(file, "SaveFileAs", QStringLiteral("Save &As"), false)->setShortcuts(QKeySequence::SaveAs);
  addItem(file, "PrintEvents", QStringLiteral("&Print"), true)->setShortcuts(QKeySequence::Print);
  file->addSeparator();
  addItem(file, "ImportBirthdays", QStringLiteral("&Import Birthdays\u2026"), false);
  addItem(file, "ImportFromAddressBook", QStringLiteral("Import Birthdays from A&ddress Book"), false);
  addItem(file, "ExportCalendar", QStringLiteral("&Export Calendar\u2026"), true);
  file->addSeparator();
  addItem(file, "Exit", QStringLiteral("E&xit"), true)->setShortcuts(QKeySequence::Quit);
  QMenu* edit = window.menuBar()->addMenu(QStringLiteral("Ed&it"));
  edit->setObjectName(QStringLiteral("Edit"));
  addItem(edit, "Undo", QStringLiteral("&Undo"), false)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  addItem(edit, "Redo", QStringLiteral("&Redo"), false)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  QMenu* settings = window.menuBar()->addMenu(QStringLiteral("&Settings"));
  settings->setObjectName(QStringLiteral("Settings"));
  addItem(settings, "Timer", QStringLiteral("&Timer Length"), false);
  addItem(settings, "DataFileLocation", QStringLiteral("&Default Data File"), false);
  addItem(settings, "FlashScreenCheck", QStringLiteral("&Flash Screen Enabled"), true);
  addItem(settings, "SoonestFirst", QStringLiteral("&Soonest First"), true)->setCheckable(true);
  addItem(settings, "OnlineCalendar", QStringLiteral("&Online Calendar\u2026"), true);
  addItem(settings, "StartAtLogin", QStringLiteral("Start at &Login"), true)->setCheckable(true);
  addItem(settings, "DailyReminder", QStringLiteral("Daily &Reminder"), true)->setCheckable(true);

  auto* client = new QWidget(&window);
  client->setObjectName(QStringLiteral("client"));
  client->setFont(defaultFamilyFont(8.25));

  QLabel* lblTodayIs = namedLabel(client, "lblTodayIs", QString());
  placeTwips(lblTodayIs, 240, 240, 10695, 495);
  lblTodayIs->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblTodayIs->setAlignment(Qt::AlignCenter);
  lblTodayIs->setFont(namedFont("Arial", 14.25, true));
  paintOn(lblTodayIs, kDarkBlue, Qt::white);

  struct Heading {
    const char* name;
    const char* caption;
    int left, width;
  };
  for (const Heading& heading : {Heading{"lblDate", "Event Date", 720, 1455}, Heading{"lblEvent", "Event", 3840, 1215},
                                 Heading{"lblWarning", "Days Warning", 7200, 1095},
                                 Heading{"lblWarnType", "Type", 8400, 495}}) {
    QLabel* label = namedLabel(client, heading.name, QString::fromLatin1(heading.caption));
    placeTwips(label, heading.left, 840, heading.width, 255);
    label->hide();
  }

  auto* lstRemind = new QListWidget(client);
  lstRemind->setObjectName(QStringLiteral("lstRemind"));
  lstRemind->setAccessibleName(QStringLiteral("Reminders"));
  placeTwips(lstRemind, 240, 1080, 10695, 3030);
  QFont listFont = namedFont("Courier New", 12, true);
  listFont.setStyleHint(QFont::TypeWriter);
  listFont.setFixedPitch(true);
  lstRemind->setFont(listFont);
  lstRemind->setUniformItemSizes(true);
  paintOn(lstRemind, kDarkBlue, QApplication::palette().color(QPalette::Base));

  QLabel* lblTimer = namedLabel(client, "lblTimer", QString());
  placeTwips(lblTimer, 240, 4440, 615, 375);
  lblTimer->setFont(namedFont("Arial", 9.75, true));

  QPushButton* cmdRemind = makeButton(client, "cmdRemind", QStringLiteral("&Remind"), 2640, 4320, 1335, 495);
  cmdRemind->setFont(defaultFamilyFont(13.5, true));
  makeButton(client, "cmdChange", QStringLiteral("&Make Changes"), 4080, 4320, 1575, 375);
  QPushButton* editOnly[] = {
      cmdRemind,
      makeButton(client, "cmdAddEvent", QStringLiteral("&Add"), 5760, 4320, 735, 375),
      makeButton(client, "cmdEditEvent", QStringLiteral("&Edit"), 6600, 4320, 735, 375),
      makeButton(client, "cmdDeleteEvent", QStringLiteral("&Delete"), 7440, 4320, 735, 375),
      makeButton(client, "cmdSaveFile", QStringLiteral("Sa&ve File"), 8280, 4320, 855, 375),
  };
  makeButton(client, "cmdPrint", QStringLiteral("&Print"), 9240, 4320, 855, 375);
  QPushButton* cmdExit = makeButton(client, "cmdExit", QStringLiteral("E&xit"), 10200, 4320, 735, 375);

  // The fixed tool-window frame around a client area of the given size, centred.
  window.setCentralWidget(client);
  client->setFixedSize(twipsToPixels(11160), twipsToPixels(4860));
  window.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  window.setFixedSize(client->width(), client->height() + window.menuBar()->sizeHint().height());
  if (const QScreen* screen = window.screen()) {
    window.move(screen->availableGeometry().center() - QPoint(window.width() / 2, window.height() / 2));
  }

  // Shown first, then filled, in the program's order.
  window.show();
  for (QPushButton* button : editOnly) button->setEnabled(false);
  cmdExit->setFocus();
  const dayvane::Date day = today();
  lblTodayIs->setText(QStringLiteral("Today is ") + QString::fromStdString(dayvane::formatDMmmYyyy(day)));
  const std::vector<std::string> lines = dayvane::reminderLines(benchmarkRecords(), day);
  for (const std::string& line : lines) lstRemind->addItem(QString::fromLatin1(line.data(), line.size()));
  lstRemind->clearSelection();
  lstRemind->setCurrentRow(-1);

  // The countdown of 0 seconds: its first tick shows " 00" and ends the program.
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    lblTimer->setText(QStringLiteral(" 00"));
    tick.stop();
    window.hide();
    QApplication::quit();
  });
  tick.start(200);
  return app.exec();
}
