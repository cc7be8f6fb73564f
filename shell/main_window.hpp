#pragma once
// The main window: the reminder view (today's reminders, the countdown running) and the edit
// view (every event in its columns) over one list, both showing the document. It announces the
// commands its buttons and menu items ask for; the program connects each to the work it does.
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

#include "core/date_patterns.hpp"
#include "reminders/countdown.hpp"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

namespace dayvane {

class Clock;
class Document;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  enum class View { Reminder, Edit };

  MainWindow(const Document& document, const Clock& clock);

  // The first showing, before the data file is read: the reminder view, its header, and the
  // countdown waiting for its first tick.
  void showStarting();
  // The countdown length in force; kTimerOff for none.
  void setCountdownLength(std::int16_t seconds) { countdownLength_ = seconds; }
  // Stops the countdown; `clearLabel` false keeps the seconds shown (Add keeps them).
  void stopCountdown(bool clearLabel = true);

  // The command states of a view, for the buttons and menu items.
  void setCommandStates(View view);
  void showColumnHeadings(bool visible);
  void setHeader(const QString& text);
  QString header() const;
  void setFlashScreenCaption(const QString& caption);
  // The check marks of "Start at &Login" and "&Daily Reminder", as the files on disk say.
  void showDesktopSetup(bool startsAtLogin, bool remindsDaily);
  void enableSaveFileButton();

  // The edit view: every event in its columns, nothing selected, the countdown stopped.
  void showEvents();
  void focusAddButton();

  // What the list shows, line by line, as printing prints it.
  QStringList listLines() const;
  int selectedLine() const;  // -1 for none
  void selectLine(int index);
  // Scrolls the list so that lines first to first + count - 1 show, the first of them at least.
  void revealLines(int first, int count);

 signals:
  void makeChangesRequested();
  // A menu opened, or a key or a click in the window while the countdown runs: the user has
  // started to work, and the window must not close under them.
  void userStartedWorking();
  void addEventRequested();
  void editEventRequested();
  void deleteEventRequested();
  void saveFileRequested();          // the Save File button and File > Save
  void saveFileAsRequested();
  void openFileRequested();
  void printRequested();
  void importBirthdaysRequested();
  void exportCalendarRequested();
  void exitRequested();              // Exit, and the close box
  void countdownReachedZero();
  void timerLengthRequested();
  void defaultDataFileRequested();
  void flashScreenToggleRequested();
  void settingsMenuOpening();               // the check marks are to show the state on disk
  void startAtLoginRequested(bool on);
  void dailyReminderRequested(bool on);

 public slots:
  // The refresh into the reminder view (the Remind button); it restarts the countdown.
  void showReminders();
  // The countdown's tick, every 200 ms; it waits while a question is open.
  void countdownTick();
  // Once a minute: a reminder view still showing an earlier day is refreshed, the countdown
  // left as it is. The edit view is never refreshed under the user's hands.
  void checkDate();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showCountdown(const std::string& label);
  void showReminderLines();
  // The list: writing line i replaces it, or appends when i is the line count; lines are never
  // removed, and blanking empties every line but keeps the count.
  void writeListLine(int index, const QString& text);
  void writeListLine(int index, std::string_view fileText);
  void blankList();
  // The edit view following the document's changes.
  void showAddedEvents(int first, int count);
  void showReplacedEvent(int index);
  void showRemovedEvent(int index);
  void buildControls();
  void buildMenus();
  void announceWorkStarted();
  QLabel* addHeading(const char* name, const QString& caption, int left, int width);

  const Document& document_;
  const Clock& clock_;
  View view_ = View::Reminder;
  CountdownState countdown_;
  std::int16_t countdownLength_ = 0;
  Date remindedDay_{};  // the day the reminder view shows
  QWidget* client_ = nullptr;
  QLabel* lblTodayIs_ = nullptr;
  QLabel* lblDate_ = nullptr;
  QLabel* lblEvent_ = nullptr;
  QLabel* lblWarning_ = nullptr;
  QLabel* lblWarnType_ = nullptr;
  QListWidget* lstRemind_ = nullptr;
  QLabel* lblTimer_ = nullptr;
  QPushButton* cmdRemind_ = nullptr;
  QPushButton* cmdChange_ = nullptr;
  QPushButton* cmdAddEvent_ = nullptr;
  QPushButton* cmdEditEvent_ = nullptr;
  QPushButton* cmdDeleteEvent_ = nullptr;
  QPushButton* cmdSaveFile_ = nullptr;
  QPushButton* cmdPrint_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
  QTimer* Timer1_ = nullptr;
  QTimer* dateCheck_ = nullptr;
  QAction* OpenFile_ = nullptr;
  QAction* SaveDataFile_ = nullptr;
  QAction* SaveFileAs_ = nullptr;
  QAction* PrintEvents_ = nullptr;
  QAction* ImportBirthdays_ = nullptr;
  QAction* ExportCalendar_ = nullptr;
  QAction* Exit_ = nullptr;
  QAction* Timer_ = nullptr;
  QAction* DataFileLocation_ = nullptr;
  QAction* FlashScreenCheck_ = nullptr;
  QAction* StartAtLogin_ = nullptr;
  QAction* DailyReminder_ = nullptr;
};

}  // namespace dayvane
