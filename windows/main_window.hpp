#pragma once
// The main window: the reminder view (today's reminders, the countdown running) and the edit
// view (every event in its columns) over one list bound to the document's model. It changes its
// own views (the countdown, the command states, the header, the edit view) and announces the
// commands its buttons and menu items ask for; the program connects each to the work it does.
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <string>

#include "core/date_patterns.hpp"
#include "reminders/countdown.hpp"
#include "reminders/reminder_order.hpp"

class QAction;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class QTimer;

namespace dayvane {

class Clock;
class Document;
class DocumentListModel;
class Settings;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  enum class View { Reminder, Edit };

  // The countdown's length is read from the settings each time it starts.
  MainWindow(const Document& document, DocumentListModel& list, const Settings& settings, const Clock& clock);

  // The first showing, before the data file is read: the reminder view, its header, and the
  // countdown waiting for its first tick.
  void showStarting();
  // Stops the countdown; `clearLabel` false keeps the seconds shown (Add keeps them).
  void stopCountdown(bool clearLabel = true);

  // What a command did, in the header, with the window shown again (after a dialog hid it).
  void showOutcome(const QString& header);
  // How work in the background goes (publishing online), in the header, the window as it is.
  void showStatus(const QString& header);
  // Open, after any unsaved changes were dealt with: the header shows the day as the dialog comes.
  void showOpening();
  QString header() const;
  // The flash screen item's caption, as the settings say.
  void showFlashScreenSetting();
  // The check marks of "Start at &Login" and "&Daily Reminder", as the files on disk say.
  void showDesktopSetup(bool startsAtLogin, bool remindsDaily);
  // The order of the reminder view, with the tick of "&Soonest First": a reminder view showing
  // is shown again in it, for the same day.
  void showReminderOrder(ReminderOrder order);

  // The edit view: every event in its columns, nothing selected, the countdown stopped.
  void showEvents();
  void focusAddButton();

  int selectedLine() const;  // -1 for none
  void selectLine(int index);
  // Scrolls the list so that lines first to first + count - 1 show, the first of them at least.
  void revealLines(int first, int count);

 signals:
  void addEventRequested();
  void editEventRequested();
  void deleteEventRequested();
  void saveFileRequested();          // the Save File button and File > Save
  void saveFileAsRequested();
  void openFileRequested();
  void printRequested();
  void importBirthdaysRequested();
  void exportCalendarRequested();
  void addressBookImportRequested();  // birthdays from the online address book
  void onlineCalendarRequested();
  void exitRequested();              // Exit, and the close box
  void countdownReachedZero();
  void timerLengthRequested();
  void defaultDataFileRequested();
  void flashScreenToggleRequested();
  void soonestFirstRequested(bool on);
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
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The command states of a view, for the buttons and menu items.
  void setCommandStates(View view);
  void showColumnHeadings(bool visible);
  void setHeader(const QString& text);
  void showCountdown(const std::string& label);
  void showReminderLines();
  void buildControls();
  void buildMenus();
  void buildEditMenu();
  // Undo and Redo as the history and the view allow.
  void showHistoryStates();
  void showRevisited(int line, int count);
  // A menu opened, or a key or a click in the window while the countdown runs: the user has
  // started to work, and the window must not close under them.
  void stopCountdownForWork();
  QLabel* addHeading(const char* name, const QString& caption, int left, int width);

  const Document& document_;
  DocumentListModel& listModel_;
  const Settings& settings_;
  const Clock& clock_;
  View view_ = View::Reminder;
  CountdownState countdown_;
  Date remindedDay_{};  // the day the reminder view shows
  QWidget* client_ = nullptr;
  QSize laidOutFor_;  // the client area's size the controls are placed for
  QLabel* header_ = nullptr;
  QLabel* dateHeading_ = nullptr;
  QLabel* eventHeading_ = nullptr;
  QLabel* warningHeading_ = nullptr;
  QLabel* typeHeading_ = nullptr;
  QListView* list_ = nullptr;
  QLabel* countdownLabel_ = nullptr;
  QPushButton* remindButton_ = nullptr;
  QPushButton* makeChangesButton_ = nullptr;
  QPushButton* addButton_ = nullptr;
  QPushButton* editButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* printButton_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  QTimer* countdownTimer_ = nullptr;
  QTimer* dateCheck_ = nullptr;
  QAction* openItem_ = nullptr;
  QAction* saveItem_ = nullptr;
  QAction* saveAsItem_ = nullptr;
  QAction* printItem_ = nullptr;
  QAction* importItem_ = nullptr;
  QAction* exportItem_ = nullptr;
  QAction* exitItem_ = nullptr;
  QAction* undoItem_ = nullptr;
  QAction* redoItem_ = nullptr;
  QAction* timerLengthItem_ = nullptr;
  QAction* defaultDataFileItem_ = nullptr;
  QAction* flashScreenItem_ = nullptr;
  QAction* soonestFirstItem_ = nullptr;
  QAction* startAtLoginItem_ = nullptr;
  QAction* dailyReminderItem_ = nullptr;
  QAction* addressBookImportItem_ = nullptr;
  QAction* onlineCalendarItem_ = nullptr;
};

}  // namespace dayvane
