/*
 * Builds the main window: a fixed-size client area holding a header, column headings, one list and
 * a row of buttons, under File and Settings menus whose items, like the buttons, emit request
 * signals for the program to handle. In the reminder view, showReminders fills the list with the
 * document's reminder lines for today and restarts a countdown that a 200 ms timer advances
 * through countdownTick. In the edit view, showEvents fills it with every event and stops the
 * countdown. setCommandStates records the view and enables what that view allows, and the
 * document's add, replace and remove signals update the list only in the edit view. Key presses,
 * clicks and menu openings emit userStartedWorking while the countdown runs, and a one-minute
 * timer refreshes a reminder view left on an earlier day.
 */
#include "shell/main_window.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>

#include "core/date_patterns.hpp"
#include "shell/controls.hpp"
#include "shell/document.hpp"
#include "shell/file_text.hpp"
#include "shell/outside.hpp"
#include "shell/twips.hpp"

namespace dayvane {

namespace {
const QColor kDarkBlue(0, 0, 192);

// Both Window and Base are set because a label fills with Window while the list's viewport fills
// with Base; without auto-fill a label paints no background at all.
void paintOn(QWidget* widget, const QColor& background, const QColor& text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::Base, background);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// The list's current line, framed in the list's text colour while the list has the focus, even
// with nothing selected: the style's own frame would vanish on the dark blue.
class CurrentLineFrame : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The style paints the item first, then the frame is drawn over it, only for the item carrying
  // the focus state.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (!(option.state & QStyle::State_HasFocus)) return;
    // Saving and restoring keeps this pen and brush from leaking into the next item drawn with the
    // same painter.
    painter->save();
    QPen pen(option.palette.color(QPalette::Text));
    pen.setStyle(Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A 1-pixel outline of a rectangle covers one pixel more than its width and height, so
    // shrinking by one keeps the frame inside the item.
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }
};

// The desktop's keys for a standard command; where the platform names none (Save As and Quit
// on some), the keys every Linux desktop uses.
void setStandardKeys(QAction* item, QKeySequence::StandardKey command, QKeyCombination fallback) {
  // Every binding the platform gives is set, so each of them works; only an empty list falls back
  // to the single given key.
  const QList<QKeySequence> keys = QKeySequence::keyBindings(command);
  item->setShortcuts(keys.isEmpty() ? QList<QKeySequence>{QKeySequence(fallback)} : keys);
}

QString todayIs(const Clock& clock) {
  // The clock is read each time, so a header rebuilt after midnight shows the new day.
  return QStringLiteral("Today is ") + QString::fromStdString(formatDMmmYyyy(clock.today()));
}
}  // namespace

MainWindow::MainWindow(const Document& document, const Clock& clock) : document_(document), clock_(clock) {
  setObjectName(QStringLiteral("frmRemind"));
  setWindowTitle(QStringLiteral("Dayvane 1.0"));
  buildMenus();
  buildControls();
  setCentralWidget(client_);
  // The client area is the given size; the menu bar sits above it.
  client_->setFixedSize(twipsToPixels(11160), twipsToPixels(4860));
  setToolWindowFrame(this);
  // The fixed height adds the menu bar's preferred height to the client's, which is why the menus
  // are built before this line.
  setFixedSize(client_->width(), client_->height() + menuBar()->sizeHint().height());
  centreOnScreen(this);

  Timer1_ = new QTimer(this);
  Timer1_->setObjectName(QStringLiteral("Timer1"));
  // At 200 ms a new second reaches the label within a fifth of a second; showCountdown skips the
  // ticks that change nothing.
  Timer1_->setInterval(200);
  connect(Timer1_, &QTimer::timeout, this, &MainWindow::countdownTick);
  Timer1_->start();  // enabled from the window's creation

  // Checked once a minute, a change of date (midnight, or a resume days later) shows within one.
  dateCheck_ = new QTimer(this);
  dateCheck_->setObjectName(QStringLiteral("dateCheck"));
  dateCheck_->setInterval(60'000);
  connect(dateCheck_, &QTimer::timeout, this, &MainWindow::checkDate);
  dateCheck_->start();

  // Every key and click reaches the application before the control it is for; those meant for
  // this window (its menu bar included) tell that the user is at work.
  qApp->installEventFilter(this);

  // The window holds the document only as a const reference; these signals are its only way of
  // following changes.
  connect(&document, &Document::eventsAdded, this, &MainWindow::showAddedEvents);
  connect(&document, &Document::eventReplaced, this, &MainWindow::showReplacedEvent);
  connect(&document, &Document::eventRemoved, this, &MainWindow::showRemovedEvent);
}

// Every heading shares the top of 840 and the height of 255 twips and starts hidden; only
// showColumnHeadings(true) shows them, for the edit view.
QLabel* MainWindow::addHeading(const char* name, const QString& caption, int left, int width) {
  auto* label = new QLabel(caption, client_);
  label->setObjectName(QString::fromLatin1(name));
  placeTwips(label, left, 840, width, 255);
  label->hide();
  return label;
}

void MainWindow::buildControls() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  setPlainControlsFont(client_);

  lblTodayIs_ = new QLabel(client_);
  lblTodayIs_->setObjectName(QStringLiteral("lblTodayIs"));
  placeTwips(lblTodayIs_, 240, 240, 10695, 495);
  lblTodayIs_->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblTodayIs_->setAlignment(Qt::AlignCenter);
  lblTodayIs_->setFont(namedFont("Arial", 14.25, true));
  paintOn(lblTodayIs_, kDarkBlue, Qt::white);

  lblDate_ = addHeading("lblDate", QStringLiteral("Event Date"), 720, 1455);
  lblEvent_ = addHeading("lblEvent", QStringLiteral("Event"), 3840, 1215);
  lblWarning_ = addHeading("lblWarning", QStringLiteral("Days Warning"), 7200, 1095);
  lblWarnType_ = addHeading("lblWarnType", QStringLiteral("Type"), 8400, 495);

  lstRemind_ = new QListWidget(client_);
  lstRemind_->setObjectName(QStringLiteral("lstRemind"));
  lstRemind_->setAccessibleName(QStringLiteral("Reminders"));
  placeTwips(lstRemind_, 240, 1080, 10695, 3030);
  // A fixed-pitch font keeps the columns of each list line aligned character by character; the
  // TypeWriter hint lets the font system pick another monospace face when Courier New is missing.
  QFont listFont = namedFont("Courier New", 12, true);
  listFont.setStyleHint(QFont::TypeWriter);
  listFont.setFixedPitch(true);
  lstRemind_->setFont(listFont);
  // All rows take the same height, so the view need not measure each line.
  lstRemind_->setUniformItemSizes(true);
  lstRemind_->setItemDelegate(new CurrentLineFrame(lstRemind_));
  // The text takes the application's Base colour, normally a light background, so that it stands
  // out on the dark blue.
  paintOn(lstRemind_, kDarkBlue, QApplication::palette().color(QPalette::Base));

  lblTimer_ = new QLabel(client_);
  lblTimer_->setObjectName(QStringLiteral("lblTimer"));
  placeTwips(lblTimer_, 240, 4440, 615, 375);
  lblTimer_->setFont(namedFont("Arial", 9.75, true));

  cmdRemind_ = makeButton(client_, "cmdRemind", QStringLiteral("&Remind"), 2640, 4320, 1335, 495);
  cmdRemind_->setFont(desktopFont(13.5, true));
  cmdChange_ = makeButton(client_, "cmdChange", QStringLiteral("&Make Changes"), 4080, 4320, 1575, 375);
  cmdAddEvent_ = makeButton(client_, "cmdAddEvent", QStringLiteral("&Add"), 5760, 4320, 735, 375);
  cmdEditEvent_ = makeButton(client_, "cmdEditEvent", QStringLiteral("&Edit"), 6600, 4320, 735, 375);
  cmdDeleteEvent_ = makeButton(client_, "cmdDeleteEvent", QStringLiteral("&Delete"), 7440, 4320, 735, 375);
  cmdSaveFile_ = makeButton(client_, "cmdSaveFile", QStringLiteral("Sa&ve File"), 8280, 4320, 855, 375);
  cmdPrint_ = makeButton(client_, "cmdPrint", QStringLiteral("&Print"), 9240, 4320, 855, 375);
  cmdExit_ = makeButton(client_, "cmdExit", QStringLiteral("E&xit"), 10200, 4320, 735, 375);

  connect(cmdRemind_, &QPushButton::clicked, this, &MainWindow::showReminders);
  connect(cmdChange_, &QPushButton::clicked, this, &MainWindow::makeChangesRequested);
  connect(cmdAddEvent_, &QPushButton::clicked, this, &MainWindow::addEventRequested);
  connect(cmdEditEvent_, &QPushButton::clicked, this, &MainWindow::editEventRequested);
  connect(cmdDeleteEvent_, &QPushButton::clicked, this, &MainWindow::deleteEventRequested);
  connect(cmdSaveFile_, &QPushButton::clicked, this, &MainWindow::saveFileRequested);
  connect(cmdPrint_, &QPushButton::clicked, this, &MainWindow::printRequested);
  connect(cmdExit_, &QPushButton::clicked, this, &MainWindow::exitRequested);
}

void MainWindow::buildMenus() {
  // `announce` is a member signal pointer; a signal with a bool parameter receives triggered's
  // checked state, and a signal without one ignores it.
  auto addItem = [this](QMenu* menu, const char* name, const QString& caption, auto announce) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, announce);
    return action;
  };
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("File"));
  OpenFile_ = addItem(file, "OpenFile", QStringLiteral("&Open"), &MainWindow::openFileRequested);
  SaveDataFile_ = addItem(file, "SaveDataFile", QStringLiteral("&Save"), &MainWindow::saveFileRequested);
  SaveFileAs_ = addItem(file, "SaveFileAs", QStringLiteral("Save &As"), &MainWindow::saveFileAsRequested);
  PrintEvents_ = addItem(file, "PrintEvents", QStringLiteral("&Print"), &MainWindow::printRequested);
  file->addSeparator();
  ImportBirthdays_ = addItem(file, "ImportBirthdays", QStringLiteral("&Import Birthdays\u2026"),
                             &MainWindow::importBirthdaysRequested);
  ExportCalendar_ = addItem(file, "ExportCalendar", QStringLiteral("&Export Calendar\u2026"),
                            &MainWindow::exportCalendarRequested);
  file->addSeparator();
  Exit_ = addItem(file, "Exit", QStringLiteral("E&xit"), &MainWindow::exitRequested);
  // The desktop's own keys; a disabled item's key does nothing, as the item itself.
  setStandardKeys(OpenFile_, QKeySequence::Open, Qt::CTRL | Qt::Key_O);
  setStandardKeys(SaveDataFile_, QKeySequence::Save, Qt::CTRL | Qt::Key_S);
  setStandardKeys(SaveFileAs_, QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  setStandardKeys(PrintEvents_, QKeySequence::Print, Qt::CTRL | Qt::Key_P);
  setStandardKeys(Exit_, QKeySequence::Quit, Qt::CTRL | Qt::Key_Q);

  QMenu* settings = menuBar()->addMenu(QStringLiteral("&Settings"));
  settings->setObjectName(QStringLiteral("Settings"));
  Timer_ = addItem(settings, "Timer", QStringLiteral("&Timer Length"), &MainWindow::timerLengthRequested);
  DataFileLocation_ = addItem(settings, "DataFileLocation", QStringLiteral("&Default Data File"),
                              &MainWindow::defaultDataFileRequested);
  FlashScreenCheck_ = addItem(settings, "FlashScreenCheck", QStringLiteral("&Flash Screen Enabled"),
                              &MainWindow::flashScreenToggleRequested);
  StartAtLogin_ = addItem(settings, "StartAtLogin", QStringLiteral("Start at &Login"),
                          &MainWindow::startAtLoginRequested);
  DailyReminder_ = addItem(settings, "DailyReminder", QStringLiteral("&Daily Reminder"),
                           &MainWindow::dailyReminderRequested);
  // Checkable, these two items pass their new check state through triggered to
  // startAtLoginRequested and dailyReminderRequested.
  for (QAction* item : {StartAtLogin_, DailyReminder_}) item->setCheckable(true);
  // Lets the program set the check marks with showDesktopSetup before the menu is drawn.
  connect(settings, &QMenu::aboutToShow, this, &MainWindow::settingsMenuOpening);
  // A menu opened by the mouse or by its Alt key: the user is reading it.
  for (QMenu* menu : {file, settings}) connect(menu, &QMenu::aboutToShow, this, &MainWindow::announceWorkStarted);
}

void MainWindow::showStarting() {
  show();
  // This sets view_ to Reminder, which checkDate and the document handlers test.
  setCommandStates(View::Reminder);
  countdown_.armed = false;
  setHeader(todayIs(clock_));
}

void MainWindow::showReminders() {
  showColumnHeadings(false);
  setCommandStates(View::Reminder);
  // The Remind button just clicked is disabled by setCommandStates, so focus is put on Exit
  // explicitly.
  cmdExit_->setFocus();
  showReminderLines();
  lstRemind_->setEnabled(true);
  // showEvents stopped the timer, so both the countdown state and the timer are restarted,
  // counting from now.
  restartCountdown(countdown_, clock_.now(), countdownLength_);
  Timer1_->start();
}

void MainWindow::showReminderLines() {
  blankList();
  // The day is recorded before the lines are fetched, so checkDate compares against the day the
  // list shows.
  remindedDay_ = clock_.today();
  setHeader(todayIs(clock_));
  const std::vector<std::string> lines = document_.reminderLines(remindedDay_);
  for (std::size_t i = 0; i < lines.size(); ++i) writeListLine(static_cast<int>(i), lines[i]);
  selectLine(-1);
  lstRemind_->scrollToTop();  // an edit view scrolled down must not hide the first reminders
}

void MainWindow::checkDate() {
  // The countdown is not touched, so a date change does not give the user more time.
  if (view_ == View::Reminder && clock_.today() != remindedDay_) showReminderLines();
}

void MainWindow::showEvents() {
  // The default argument also clears the seconds label and its accessible description.
  stopCountdown();
  setCommandStates(View::Edit);
  showColumnHeadings(true);
  blankList();
  const int events = document_.count();
  for (int i = 0; i < events; ++i) writeListLine(i, std::string_view(document_.event(i).listLine()));
  selectLine(-1);
}

void MainWindow::focusAddButton() { cmdAddEvent_->setFocus(); }

void MainWindow::showAddedEvents(int first, int count) {
  // In the reminder view the additions are not shown; the next showEvents draws every event.
  if (view_ != View::Edit) return;
  for (int i = first; i < first + count; ++i) writeListLine(i, std::string_view(document_.event(i).listLine()));
}

void MainWindow::showReplacedEvent(int index) {
  if (view_ == View::Edit) writeListLine(index, std::string_view(document_.event(index).listLine()));
}

// The lines from the removed one down close up; they show the events as stored, year included,
// until the next Make Changes, as they always have.
void MainWindow::showRemovedEvent(int index) {
  if (view_ != View::Edit) return;
  for (int i = index; i < lstRemind_->count(); ++i) writeListLine(i, std::string_view(document_.event(i).line));
}

void MainWindow::stopCountdown(bool clearLabel) {
  // With clearLabel false the last seconds stay on screen though the timer has stopped.
  Timer1_->stop();
  if (!clearLabel) return;
  lblTimer_->clear();
  // The description is cleared with the text, so a screen reader does not announce a stale count.
  lblTimer_->setAccessibleDescription(QString());
}

// The label shows the bare seconds; a screen reader also hears what they count down to.
void MainWindow::showCountdown(const std::string& label) {
  const QString seconds = QString::fromStdString(label);
  // Five ticks fall in each second, so most bring an unchanged label; returning early avoids
  // resetting the text and description each time.
  if (seconds == lblTimer_->text()) return;  // a tick within the same second
  lblTimer_->setText(seconds);
  // trimmed() strips any padding before toInt: " 9" gives 9 and "Dayvane closes in 9 seconds",
  // while 1 gives "1 second".
  const int left = seconds.trimmed().toInt();
  lblTimer_->setAccessibleDescription(QStringLiteral("Dayvane closes in %1 %2")
                                          .arg(left)
                                          .arg(left == 1 ? QStringLiteral("second") : QStringLiteral("seconds")));
}

void MainWindow::countdownTick() {
  // A message box or a file or print dialog is open: the end waits for its answer, so the
  // program never vanishes under a question, nor asks a second one inside it.
  if (QApplication::activeModalWidget()) return;
  // Qualified with the namespace so that it calls the free function, not this member of the same
  // name.
  const TickResult tick = dayvane::countdownTick(countdown_, clock_.now(), countdownLength_);
  switch (tick.action) {
    case TickAction::SwitchOff:
      stopCountdown();
      break;
    case TickAction::Show:
      showCountdown(tick.label);
      break;
    case TickAction::EndProgram:
      // The timer stops before the signal is emitted, so no later tick can report the end a second
      // time while the program handles it.
      lblTimer_->setText(QString::fromStdString(tick.label));
      Timer1_->stop();
      emit countdownReachedZero();
      break;
  }
}

void MainWindow::setCommandStates(View view) {
  view_ = view;
  const bool editing = view == View::Edit;
  // Make Changes is offered only in the reminder view; Add, Edit, Delete, Save File and Remind
  // only in the edit view; Print, Exit and the items below stay enabled in both.
  cmdChange_->setEnabled(!editing);
  for (QPushButton* button : {cmdAddEvent_, cmdEditEvent_, cmdDeleteEvent_, cmdSaveFile_, cmdRemind_})
    button->setEnabled(editing);
  for (QAction* item : {SaveDataFile_, SaveFileAs_, ImportBirthdays_, Timer_, DataFileLocation_})
    item->setEnabled(editing);
  for (QPushButton* button : {cmdPrint_, cmdExit_}) button->setEnabled(true);
  for (QAction* item :
       {OpenFile_, PrintEvents_, ExportCalendar_, Exit_, FlashScreenCheck_, StartAtLogin_, DailyReminder_})
    item->setEnabled(true);
}

void MainWindow::showColumnHeadings(bool visible) {
  // Measured only when first seen, which most starts never come to.
  if (visible) fitCaptions({lblDate_, lblEvent_, lblWarning_, lblWarnType_});
  for (QLabel* heading : {lblDate_, lblEvent_, lblWarning_, lblWarnType_}) heading->setVisible(visible);
}

void MainWindow::setHeader(const QString& text) { lblTodayIs_->setText(text); }

QString MainWindow::header() const { return lblTodayIs_->text(); }

void MainWindow::setFlashScreenCaption(const QString& caption) { FlashScreenCheck_->setText(caption); }

void MainWindow::showDesktopSetup(bool startsAtLogin, bool remindsDaily) {
  StartAtLogin_->setChecked(startsAtLogin);
  DailyReminder_->setChecked(remindsDaily);
}

void MainWindow::enableSaveFileButton() { cmdSaveFile_->setEnabled(true); }

void MainWindow::writeListLine(int index, const QString& text) {
  const int count = lstRemind_->count();
  // An index past the end is ignored, and an index equal to the count appends: with three lines,
  // index 3 adds a fourth, while index 5 does nothing.
  if (index < 0 || index > count) return;
  if (index == count)
    lstRemind_->addItem(text);
  else
    lstRemind_->item(index)->setText(text);
}

void MainWindow::writeListLine(int index, std::string_view fileText) {
  writeListLine(index, screenLine(fileText));
}

void MainWindow::blankList() {
  // Items are emptied, not removed, so the line count never shrinks and indices stay equal to line
  // positions.
  for (int i = 0; i < lstRemind_->count(); ++i) lstRemind_->item(i)->setText(QString());
}

QStringList MainWindow::listLines() const {
  QStringList lines;
  for (int i = 0; i < lstRemind_->count(); ++i) lines << lstRemind_->item(i)->text();
  return lines;
}

int MainWindow::selectedLine() const {
  const QList<QListWidgetItem*> selected = lstRemind_->selectedItems();
  // The first selected item is taken; no selection gives -1.
  return selected.isEmpty() ? -1 : lstRemind_->row(selected.first());
}

void MainWindow::selectLine(int index) {
  // Any index out of range, -1 included, clears both the selection and the current row, so the
  // delegate has no current line to frame.
  if (index < 0 || index >= lstRemind_->count()) {
    lstRemind_->clearSelection();
    lstRemind_->setCurrentRow(-1);
    return;
  }
  lstRemind_->setCurrentRow(index);
}

void MainWindow::revealLines(int first, int count) {
  if (count <= 0 || first < 0 || first >= lstRemind_->count()) return;
  lstRemind_->scrollToItem(lstRemind_->item(std::min(first + count, lstRemind_->count()) - 1));
  lstRemind_->scrollToItem(lstRemind_->item(first));
}

void MainWindow::announceWorkStarted() {
  // The timer runs only while the countdown does, so in the edit view or after the end nothing is
  // emitted.
  if (Timer1_->isActive()) emit userStartedWorking();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    // Only widgets in this window count, the menu bar included; dialogs and popup menus are
    // windows of their own, which is why the menus report through aboutToShow.
    if (widget && widget->window() == this) announceWorkStarted();
  }
  // The filter only watches; the base class decides what becomes of the event.
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The close box does what Exit does; the window itself is never closed.
  event->ignore();
  // The program handles exitRequested, which may end it; ignoring the event keeps the window open
  // until then.
  emit exitRequested();
}

}  // namespace dayvane
