#include "windows/main_window.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QTimer>

#include "core/date_patterns.hpp"
#include "windows/controls.hpp"
#include "windows/event_list_view.hpp"
#include "core/settings.hpp"
#include "document/document.hpp"
#include "document/document_list_model.hpp"
#include "document/file_text.hpp"
#include "services/outside.hpp"
#include "windows/twips.hpp"

namespace dayvane {

namespace {
const QColor kDarkBlue(0, 0, 192);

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
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (!(option.state & QStyle::State_HasFocus)) return;
    painter->save();
    QPen pen(option.palette.color(QPalette::Text));
    pen.setStyle(Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }
};

// The desktop's keys for a standard command; where the platform names none (Save As and Quit
// on some), the keys every Linux desktop uses.
void setStandardKeys(QAction* item, QKeySequence::StandardKey command, QKeyCombination fallback) {
  const QList<QKeySequence> keys = QKeySequence::keyBindings(command);
  item->setShortcuts(keys.isEmpty() ? QList<QKeySequence>{QKeySequence(fallback)} : keys);
}

QString todayIs(const Clock& clock) {
  return QStringLiteral("Today is ") + QString::fromStdString(formatDMmmYyyy(clock.today()));
}
}  // namespace

MainWindow::MainWindow(const Document& document, DocumentListModel& list, const Settings& settings,
                       const Clock& clock)
    : document_(document), listModel_(list), settings_(settings), clock_(clock) {
  setObjectName(QStringLiteral("frmRemind"));
  setWindowTitle(QStringLiteral("Dayvane 1.0"));
  buildMenus();
  buildControls();
  setCentralWidget(client_);
  // It opens with the client area at the given size, the menu bar above it; that is also the
  // smallest it gets. Made larger or maximised, the list takes the space (resizeEvent).
  laidOutFor_ = QSize(twipsToPixels(11160), twipsToPixels(4860));
  client_->resize(laidOutFor_);
  setToolWindowFrame(this);
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  const QSize opening(laidOutFor_.width(), laidOutFor_.height() + menuBar()->sizeHint().height());
  setMinimumSize(opening);
  resize(opening);
  centreOnScreen(this);

  countdownTimer_ = new QTimer(this);
  countdownTimer_->setObjectName(QStringLiteral("Timer1"));
  countdownTimer_->setInterval(200);
  connect(countdownTimer_, &QTimer::timeout, this, &MainWindow::countdownTick);
  countdownTimer_->start();  // enabled from the window's creation

  // Checked once a minute, a change of date (midnight, or a resume days later) shows within one.
  dateCheck_ = new QTimer(this);
  dateCheck_->setObjectName(QStringLiteral("dateCheck"));
  dateCheck_->setInterval(60'000);
  connect(dateCheck_, &QTimer::timeout, this, &MainWindow::checkDate);
  dateCheck_->start();

  // Every key and click reaches the application before the control it is for; those meant for
  // this window (its menu bar included) tell that the user is at work.
  qApp->installEventFilter(this);

  // Changes are made in the edit view only, where Save is already enabled; it stays so.
  connect(&document, &Document::modifiedChanged, this, [this](bool modified) {
    if (modified) saveButton_->setEnabled(true);
  });
  connect(&document, &Document::saved, this, [this, &document] {
    setHeader(document.lastSaveMadeUtf8() ? QStringLiteral("Data File Saved as UTF-8") : QStringLiteral("Data File Saved"));
  });
  // The lines of a file no longer in use are not shown a moment longer.
  connect(&document, &Document::fileOpened, this, &MainWindow::showReminderLines);
  connect(&document, &Document::changeRevisited, this, &MainWindow::showRevisited);
}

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

  header_ = new QLabel(client_);
  header_->setObjectName(QStringLiteral("lblTodayIs"));
  placeTwips(header_, 240, 240, 10695, 495);
  header_->setFrameStyle(QFrame::Box | QFrame::Plain);
  header_->setAlignment(Qt::AlignCenter);
  header_->setFont(namedFont("Arial", 14.25, true));
  paintOn(header_, kDarkBlue, Qt::white);

  dateHeading_ = addHeading("lblDate", QStringLiteral("Event Date"), 720, 1455);
  eventHeading_ = addHeading("lblEvent", QStringLiteral("Event"), 3840, 1215);
  warningHeading_ = addHeading("lblWarning", QStringLiteral("Days Warning"), 7200, 1095);
  typeHeading_ = addHeading("lblWarnType", QStringLiteral("Type"), 8400, 495);

  list_ = new EventListView(listModel_, client_);
  list_->setObjectName(QStringLiteral("lstRemind"));
  list_->setAccessibleName(QStringLiteral("Reminders"));
  placeTwips(list_, 240, 1080, 10695, 3030);
  QFont listFont = namedFont("Courier New", 12, true);
  listFont.setStyleHint(QFont::TypeWriter);
  listFont.setFixedPitch(true);
  list_->setFont(listFont);
  list_->setUniformItemSizes(true);
  list_->setItemDelegate(new CurrentLineFrame(list_));
  paintOn(list_, kDarkBlue, QApplication::palette().color(QPalette::Base));

  countdownLabel_ = new QLabel(client_);
  countdownLabel_->setObjectName(QStringLiteral("lblTimer"));
  placeTwips(countdownLabel_, 240, 4440, 615, 375);
  countdownLabel_->setFont(namedFont("Arial", 9.75, true));

  remindButton_ = makeButton(client_, "cmdRemind", QStringLiteral("&Remind"), 2640, 4320, 1335, 495);
  remindButton_->setFont(desktopFont(13.5, true));
  makeChangesButton_ = makeButton(client_, "cmdChange", QStringLiteral("&Make Changes"), 4080, 4320, 1575, 375);
  addButton_ = makeButton(client_, "cmdAddEvent", QStringLiteral("&Add"), 5760, 4320, 735, 375);
  editButton_ = makeButton(client_, "cmdEditEvent", QStringLiteral("&Edit"), 6600, 4320, 735, 375);
  deleteButton_ = makeButton(client_, "cmdDeleteEvent", QStringLiteral("&Delete"), 7440, 4320, 735, 375);
  saveButton_ = makeButton(client_, "cmdSaveFile", QStringLiteral("Sa&ve File"), 8280, 4320, 855, 375);
  printButton_ = makeButton(client_, "cmdPrint", QStringLiteral("&Print"), 9240, 4320, 855, 375);
  exitButton_ = makeButton(client_, "cmdExit", QStringLiteral("E&xit"), 10200, 4320, 735, 375);

  connect(remindButton_, &QPushButton::clicked, this, &MainWindow::showReminders);
  connect(makeChangesButton_, &QPushButton::clicked, this, &MainWindow::showEvents);
  connect(addButton_, &QPushButton::clicked, this, [this] {
    stopCountdown(false);  // the countdown label keeps its text
    emit addEventRequested();
  });
  connect(editButton_, &QPushButton::clicked, this, [this] {
    stopCountdown();
    emit editEventRequested();
  });
  connect(deleteButton_, &QPushButton::clicked, this, [this] {
    stopCountdown();
    emit deleteEventRequested();
  });
  connect(saveButton_, &QPushButton::clicked, this, &MainWindow::saveFileRequested);
  connect(printButton_, &QPushButton::clicked, this, &MainWindow::printRequested);
  connect(exitButton_, &QPushButton::clicked, this, &MainWindow::exitRequested);
}

void MainWindow::buildMenus() {
  auto addItem = [this](QMenu* menu, const char* name, const QString& caption, auto announce) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, announce);
    return action;
  };
  // A command that keeps the user busy for a while: the countdown stops before it is announced.
  auto addBusyItem = [this, &addItem](QMenu* menu, const char* name, const QString& caption,
                                      void (MainWindow::*announce)()) {
    return addItem(menu, name, caption, [this, announce] {
      stopCountdown();
      emit(this->*announce)();
    });
  };
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("File"));
  openItem_ = addItem(file, "OpenFile", QStringLiteral("&Open"), [this] {
    setCommandStates(View::Reminder);
    stopCountdown();
    emit openFileRequested();
  });
  saveItem_ = addItem(file, "SaveDataFile", QStringLiteral("&Save"), &MainWindow::saveFileRequested);
  saveAsItem_ = addItem(file, "SaveFileAs", QStringLiteral("Save &As"), &MainWindow::saveFileAsRequested);
  printItem_ = addItem(file, "PrintEvents", QStringLiteral("&Print"), &MainWindow::printRequested);
  file->addSeparator();
  importItem_ = addItem(file, "ImportBirthdays", QStringLiteral("&Import Birthdays\u2026"),
                             &MainWindow::importBirthdaysRequested);
  addressBookImportItem_ = addItem(file, "ImportFromAddressBook", QStringLiteral("Import Birthdays from A&ddress Book"),
                                   &MainWindow::addressBookImportRequested);
  exportItem_ = addBusyItem(file, "ExportCalendar", QStringLiteral("&Export Calendar\u2026"),
                            &MainWindow::exportCalendarRequested);
  file->addSeparator();
  exitItem_ = addItem(file, "Exit", QStringLiteral("E&xit"), &MainWindow::exitRequested);
  // The desktop's own keys; a disabled item's key does nothing, as the item itself.
  setStandardKeys(openItem_, QKeySequence::Open, Qt::CTRL | Qt::Key_O);
  setStandardKeys(saveItem_, QKeySequence::Save, Qt::CTRL | Qt::Key_S);
  setStandardKeys(saveAsItem_, QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  setStandardKeys(printItem_, QKeySequence::Print, Qt::CTRL | Qt::Key_P);
  setStandardKeys(exitItem_, QKeySequence::Quit, Qt::CTRL | Qt::Key_Q);
  buildEditMenu();

  QMenu* settings = menuBar()->addMenu(QStringLiteral("&Settings"));
  settings->setObjectName(QStringLiteral("Settings"));
  timerLengthItem_ = addBusyItem(settings, "Timer", QStringLiteral("&Timer Length"), &MainWindow::timerLengthRequested);
  defaultDataFileItem_ = addBusyItem(settings, "DataFileLocation", QStringLiteral("&Default Data File"),
                              &MainWindow::defaultDataFileRequested);
  flashScreenItem_ = addItem(settings, "FlashScreenCheck", QStringLiteral("&Flash Screen Enabled"),
                              &MainWindow::flashScreenToggleRequested);
  soonestFirstItem_ = addItem(settings, "SoonestFirst", QStringLiteral("&Soonest First"),
                              &MainWindow::soonestFirstRequested);
  onlineCalendarItem_ = addBusyItem(settings, "OnlineCalendar", QStringLiteral("&Online Calendar\u2026"),
                                    &MainWindow::onlineCalendarRequested);
  startAtLoginItem_ = addItem(settings, "StartAtLogin", QStringLiteral("Start at &Login"),
                          &MainWindow::startAtLoginRequested);
  dailyReminderItem_ = addItem(settings, "DailyReminder", QStringLiteral("Daily &Reminder"),
                           &MainWindow::dailyReminderRequested);
  for (QAction* item : {soonestFirstItem_, startAtLoginItem_, dailyReminderItem_}) item->setCheckable(true);
  connect(settings, &QMenu::aboutToShow, this, &MainWindow::settingsMenuOpening);
  // A menu opened by the mouse or by its Alt key: the user is reading it.
  for (QMenu* menu : {file, settings}) connect(menu, &QMenu::aboutToShow, this, &MainWindow::stopCountdownForWork);
}

// Undo and Redo of the document's history, captioned with the change they undo or make again
// ("&Undo Delete Anna"); in the edit view only, where the changes are made. Its letter is I:
// Alt+E is the Edit button's.
void MainWindow::buildEditMenu() {
  QMenu* edit = menuBar()->addMenu(QStringLiteral("Ed&it"));
  edit->setObjectName(QStringLiteral("Edit"));
  const QUndoStack& history = document_.history();
  undoItem_ = history.createUndoAction(edit, QStringLiteral("&Undo"));
  undoItem_->setObjectName(QStringLiteral("Undo"));
  undoItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redoItem_ = history.createRedoAction(edit, QStringLiteral("&Redo"));
  redoItem_->setObjectName(QStringLiteral("Redo"));
  redoItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  edit->addActions({undoItem_, redoItem_});
  // The history enables them as it goes; the view has the last word.
  connect(&history, &QUndoStack::canUndoChanged, this, &MainWindow::showHistoryStates);
  connect(&history, &QUndoStack::canRedoChanged, this, &MainWindow::showHistoryStates);
  connect(edit, &QMenu::aboutToShow, this, &MainWindow::stopCountdownForWork);
}

void MainWindow::showHistoryStates() {
  const bool editing = view_ == View::Edit;
  undoItem_->setEnabled(editing && document_.history().canUndo());
  redoItem_->setEnabled(editing && document_.history().canRedo());
}

// The line an undo or redo changed is selected and in sight; where it holds no event any
// more, the last event is.
void MainWindow::showRevisited(int line, int count) {
  if (!listModel_.presentsEvents()) return;
  selectLine(std::min(line, document_.count() - 1));
  revealLines(line, count);
}

void MainWindow::showStarting() {
  show();
  setCommandStates(View::Reminder);
  countdown_.armed = false;
  setHeader(todayIs(clock_));
}

void MainWindow::showReminders() {
  showColumnHeadings(false);
  setCommandStates(View::Reminder);
  exitButton_->setFocus();
  showReminderLines();
  list_->setEnabled(true);
  restartCountdown(countdown_, clock_.now(), settings_.timerLength());
  countdownTimer_->start();
}

void MainWindow::showReminderLines() {
  remindedDay_ = clock_.today();
  setHeader(todayIs(clock_));
  listModel_.presentReminders(remindedDay_);
  selectLine(-1);
  list_->scrollToTop();  // an edit view scrolled down must not hide the first reminders
}

void MainWindow::checkDate() {
  if (view_ == View::Reminder && clock_.today() != remindedDay_) showReminderLines();
}

void MainWindow::showEvents() {
  stopCountdown();
  setCommandStates(View::Edit);
  showColumnHeadings(true);
  listModel_.presentEvents();
  selectLine(-1);
}

void MainWindow::focusAddButton() { addButton_->setFocus(); }

void MainWindow::stopCountdown(bool clearLabel) {
  countdownTimer_->stop();
  if (!clearLabel) return;
  countdownLabel_->clear();
  countdownLabel_->setAccessibleDescription(QString());
}

// The label shows the bare seconds; a screen reader also hears what they count down to.
void MainWindow::showCountdown(const std::string& label) {
  const QString seconds = QString::fromStdString(label);
  if (seconds == countdownLabel_->text()) return;  // a tick within the same second
  countdownLabel_->setText(seconds);
  const int left = seconds.trimmed().toInt();
  countdownLabel_->setAccessibleDescription(QStringLiteral("Dayvane closes in %1 %2")
                                          .arg(left)
                                          .arg(left == 1 ? QStringLiteral("second") : QStringLiteral("seconds")));
}

void MainWindow::countdownTick() {
  // A message box or a file or print dialog is open: the end waits for its answer, so the
  // program never vanishes under a question, nor asks a second one inside it.
  if (QApplication::activeModalWidget()) return;
  const TickResult tick = dayvane::countdownTick(countdown_, clock_.now(), settings_.timerLength());
  switch (tick.action) {
    case TickAction::SwitchOff:
      stopCountdown();
      break;
    case TickAction::Show:
      showCountdown(tick.label);
      break;
    case TickAction::EndProgram:
      countdownLabel_->setText(QString::fromStdString(tick.label));
      countdownTimer_->stop();
      emit countdownReachedZero();
      break;
  }
}

void MainWindow::setCommandStates(View view) {
  view_ = view;
  showHistoryStates();
  const bool editing = view == View::Edit;
  makeChangesButton_->setEnabled(!editing);
  for (QPushButton* button : {addButton_, editButton_, deleteButton_, saveButton_, remindButton_})
    button->setEnabled(editing);
  for (QAction* item :
       {saveItem_, saveAsItem_, importItem_, addressBookImportItem_, timerLengthItem_, defaultDataFileItem_})
    item->setEnabled(editing);
  for (QPushButton* button : {printButton_, exitButton_}) button->setEnabled(true);
  for (QAction* item :
       {openItem_, printItem_, exportItem_, exitItem_, flashScreenItem_, soonestFirstItem_, startAtLoginItem_,
        dailyReminderItem_, onlineCalendarItem_})
    item->setEnabled(true);
}

void MainWindow::showColumnHeadings(bool visible) {
  // Measured only when first seen, which most starts never come to.
  if (visible) fitCaptions({dateHeading_, eventHeading_, warningHeading_, typeHeading_});
  for (QLabel* heading : {dateHeading_, eventHeading_, warningHeading_, typeHeading_}) heading->setVisible(visible);
}

void MainWindow::setHeader(const QString& text) { header_->setText(text); }

void MainWindow::showOutcome(const QString& header) {
  setHeader(header);
  show();
}

void MainWindow::showStatus(const QString& header) { setHeader(header); }

void MainWindow::showOpening() {
  setHeader(QStringLiteral("Today is:  ") + QString::fromStdString(formatDMmmYyyy(clock_.today())));
}

QString MainWindow::header() const { return header_->text(); }

void MainWindow::showFlashScreenSetting() {
  flashScreenItem_->setText(settings_.flashScreen() ? QStringLiteral("&Flash Screen Enabled")
                                                    : QStringLiteral("&Flash Screen Disabled"));
}

void MainWindow::showDesktopSetup(bool startsAtLogin, bool remindsDaily) {
  startAtLoginItem_->setChecked(startsAtLogin);
  dailyReminderItem_->setChecked(remindsDaily);
}

void MainWindow::showReminderOrder(ReminderOrder order) {
  soonestFirstItem_->setChecked(order == ReminderOrder::SoonestFirst);
  if (order == listModel_.reminderOrder()) return;
  listModel_.setReminderOrder(order);
  if (view_ != View::Reminder || listModel_.presentsEvents()) return;  // the edit view keeps the file's order
  listModel_.presentReminders(remindedDay_);
  selectLine(-1);
  list_->scrollToTop();
}

int MainWindow::selectedLine() const {
  const QModelIndexList selected = list_->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void MainWindow::selectLine(int index) {
  if (index < 0 || index >= listModel_.rowCount()) {
    list_->clearSelection();
    list_->setCurrentIndex(QModelIndex());
    return;
  }
  list_->setCurrentIndex(listModel_.index(index));
}

void MainWindow::revealLines(int first, int count) {
  const int rows = listModel_.rowCount();
  if (count <= 0 || first < 0 || first >= rows) return;
  list_->scrollTo(listModel_.index(std::min(first + count, rows) - 1));
  list_->scrollTo(listModel_.index(first));
}

void MainWindow::stopCountdownForWork() {
  if (countdownTimer_->isActive()) stopCountdown();
}
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget && widget->window() == this) stopCountdownForWork();
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The list takes what the client area gained; the row of buttons under it keeps to the
  // bottom, each button where it was across; the header and the headings stay as they are.
  const QSize gained = client_->size() - laidOutFor_;
  if (gained.isNull()) return;
  laidOutFor_ = client_->size();
  list_->resize(list_->size() + gained);
  for (QWidget* control : std::initializer_list<QWidget*>{countdownLabel_, remindButton_, makeChangesButton_,
                                                          addButton_, editButton_, deleteButton_, saveButton_,
                                                          printButton_, exitButton_})
    control->move(control->x(), control->y() + gained.height());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The close box does what Exit does; the window itself is never closed.
  event->ignore();
  emit exitRequested();
}

}  // namespace dayvane
