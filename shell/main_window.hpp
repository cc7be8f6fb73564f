#pragma once
// frmRemind: the reminder view (today's reminders, the countdown running) and the edit view
// (every record in its columns) over one list. It announces the commands its buttons and menu
// items ask for; the program connects each to the command that does the work.
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

namespace dayvane {

class RunningProgram;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  enum class View { Reminder, Edit };

  explicit MainWindow(RunningProgram& program);

  void load();

  // The refresh into the reminder view; it restarts the countdown.
  void Remind();
  // Stops the countdown; `clearLabel` false keeps the seconds shown (Add keeps them).
  void stopCountdown(bool clearLabel = true);

  // The command states of a view, for the buttons and menu items.
  void setCommandStates(View view);
  void showColumnHeadings(bool visible);
  void setHeader(const QString& text);
  QString header() const;
  void setFlashScreenCaption(const QString& caption);
  void enableSaveFileButton();

  // The display list: writing line i replaces it, or appends when i is the line count;
  // lines are never removed, and blanking empties every line but keeps the count.
  void writeListLine(int index, const QString& text);
  void writeListLine(int index, std::string_view fileText);
  void blankList();
  int listLineCount() const;
  QStringList listLines() const;
  int selectedLine() const;  // -1 for none
  void selectLine(int index);

 signals:
  void makeChangesRequested();         // cmdChange
  void addEventRequested();            // cmdAddEvent
  void editEventRequested();           // cmdEditEvent
  void deleteEventRequested();         // cmdDeleteEvent
  void saveFileRequested();            // cmdSaveFile, SaveDataFile
  void saveFileAsRequested();          // SaveFileAs
  void openFileRequested();            // OpenFile
  void printRequested();               // cmdPrint, PrintEvents
  void exitRequested();                // cmdExit, Exit and the close box
  void countdownReachedZero();         // Timer1: the countdown is over
  void timerLengthRequested();         // Timer
  void defaultDataFileRequested();     // DataFileLocation
  void flashScreenToggleRequested();   // FlashScreenCheck

 public slots:
  void Timer1Timer();  // the 200 ms countdown tick; it waits while a question is open
  void cmdRemindClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool InitRemind();
  void showCountdown(const std::string& label);
  void buildControls();
  void buildMenus();
  QLabel* addHeading(const char* name, const QString& caption, int left, int width);

  RunningProgram& program_;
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
  QAction* OpenFile_ = nullptr;
  QAction* SaveDataFile_ = nullptr;
  QAction* SaveFileAs_ = nullptr;
  QAction* PrintEvents_ = nullptr;
  QAction* Exit_ = nullptr;
  QAction* Timer_ = nullptr;
  QAction* DataFileLocation_ = nullptr;
  QAction* FlashScreenCheck_ = nullptr;
};

}  // namespace dayvane
