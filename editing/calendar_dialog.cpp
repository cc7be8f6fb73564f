#include "editing/calendar_dialog.hpp"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editing/calendar_accessibility.hpp"
#include "editing/calendar_range.hpp"
#include "editing/event_dialog.hpp"
#include "shell/controls.hpp"
#include "editing/editing_program.hpp"
#include "shell/twips.hpp"

namespace dayvane {

namespace {
QDate toQDate(Date date) {
  return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
               static_cast<int>(static_cast<unsigned>(date.day())));
}

Date fromQDate(QDate date) {
  return Date{std::chrono::year{date.year()}, std::chrono::month{static_cast<unsigned>(date.month())},
              std::chrono::day{static_cast<unsigned>(date.day())}};
}
}  // namespace

CalendarDialog::CalendarDialog(EditingProgram& program) : program_(program) {
  setObjectName(QStringLiteral("frmCalandar"));
  setWindowTitle(QStringLiteral("Calandar"));
  setFixedToolWindow(this, 5730, 3225);
  setPlainControlsFont(this);
  buildControls();
  centreOnScreen(this);
}

// Controls are created in the order of the layout, which is also the tab order.
void CalendarDialog::buildControls() {
  readCalendarDaysAsDates();
  MonthView1_ = new QCalendarWidget(this);
  MonthView1_->setObjectName(QStringLiteral("MonthView1"));
  MonthView1_->setAccessibleName(QStringLiteral("Calendar"));
  // Qt's arrows to the months before and after carry a picture and no name.
  for (const auto& [button, name] :
       {std::pair{"qt_calendar_prevmonth", "Previous month"}, {"qt_calendar_nextmonth", "Next month"}})
    if (auto* arrow = MonthView1_->findChild<QWidget*>(QString::fromLatin1(button)))
      arrow->setAccessibleName(QString::fromLatin1(name));
  placeTwips(MonthView1_, 240, 240, 3150, 2370);
  MonthView1_->setDateRange(toQDate(kFirstCalendarDate), toQDate(kLastCalendarDate));
  MonthView1_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);  // one month, as small as it goes
  MonthView1_->setFont(desktopFont(8.25, true));
  fitDayNames(MonthView1_);
  // English month and day names, as every other date the program shows, whatever the user's
  // locale; British, so the week starts on Monday.
  MonthView1_->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));

  auto* label1 = new QLabel(QStringLiteral("Click on date to change"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  placeTwips(label1, 840, 2640, 1935, 255);
  fitCaptions({label1});

  cmdAcceptDate_ = makeButton(this, "cmdAcceptDate", QStringLiteral("Update"), 3600, 600, 855, 375);
  cmdAcceptDate_->setDefault(true);
  QPushButton* cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("Cancel"), 4680, 600, 855, 375);

  txtCalandar_ = new QLineEdit(this);
  txtCalandar_->setObjectName(QStringLiteral("txtCalandar"));
  txtCalandar_->setAccessibleName(QStringLiteral("Picked date"));
  placeTwips(txtCalandar_, 3600, 1320, 1455, 375);
  txtCalandar_->setEnabled(false);  // shows the picked date only

  QPushButton* cmdIncreaseYear = makeButton(this, "cmdIncreaseYear", QStringLiteral("+1"), 4560, 1920, 495, 375);
  QPushButton* cmdIncreaseYear10 = makeButton(this, "cmdIncreaseYear10", QStringLiteral("+10"), 5160, 1920, 495, 375);
  auto* lblChangeYear = new QLabel(QStringLiteral("Change Year"), this);
  lblChangeYear->setObjectName(QStringLiteral("lblChangeYear"));
  placeTwips(lblChangeYear, 3480, 2160, 975, 255);
  fitCaptions({lblChangeYear});
  QPushButton* cmdDecreaseYear = makeButton(this, "cmdDecreaseYear", QStringLiteral("-1"), 4560, 2280, 495, 375);
  QPushButton* cmdDecreaseYear10 = makeButton(this, "cmdDecreaseYear10", QStringLiteral("-10"), 5160, 2280, 495, 375);

  // The captions say how much, the descriptions which way.
  cmdIncreaseYear->setAccessibleDescription(QStringLiteral("Next year"));
  cmdDecreaseYear->setAccessibleDescription(QStringLiteral("Previous year"));
  cmdIncreaseYear10->setAccessibleDescription(QStringLiteral("Ten years on"));
  cmdDecreaseYear10->setAccessibleDescription(QStringLiteral("Ten years back"));

  connect(MonthView1_, &QCalendarWidget::clicked, this, &CalendarDialog::MonthView1DateClick);
  // Enter on a date picks it too, for those who use the keyboard.
  connect(MonthView1_, &QCalendarWidget::activated, this, &CalendarDialog::MonthView1DateClick);
  connect(cmdAcceptDate_, &QPushButton::clicked, this, &CalendarDialog::cmdAcceptDateClick);
  connect(cmdCancel, &QPushButton::clicked, this, &CalendarDialog::cmdCancelClick);
  connect(cmdIncreaseYear, &QPushButton::clicked, this, &CalendarDialog::cmdIncreaseYearClick);
  connect(cmdDecreaseYear, &QPushButton::clicked, this, &CalendarDialog::cmdDecreaseYearClick);
  connect(cmdIncreaseYear10, &QPushButton::clicked, this, &CalendarDialog::cmdIncreaseYear10Click);
  connect(cmdDecreaseYear10, &QPushButton::clicked, this, &CalendarDialog::cmdDecreaseYear10Click);
}

void CalendarDialog::load() { showDate(program_.state.CalendarDate); }

void CalendarDialog::showDate(Date date) {
  txtCalandar_->setText(QString::fromStdString(formatDMmmYyyy(date)));
  MonthView1_->setSelectedDate(toQDate(date));
}

void CalendarDialog::MonthView1DateClick(QDate date) {
  program_.state.CalendarDate = fromQDate(date);
  txtCalandar_->setText(QString::fromStdString(formatDMmmYyyy(program_.state.CalendarDate)));
  cmdAcceptDate_->setFocus();
}

void CalendarDialog::moveYears(int years) {
  program_.state.CalendarDate = moveByYears(program_.state.CalendarDate, years);
  showDate(program_.state.CalendarDate);
}

void CalendarDialog::cmdIncreaseYearClick() { moveYears(1); }
void CalendarDialog::cmdDecreaseYearClick() { moveYears(-1); }
void CalendarDialog::cmdIncreaseYear10Click() { moveYears(10); }
void CalendarDialog::cmdDecreaseYear10Click() { moveYears(-10); }

EventDialog& CalendarDialog::caller() {
  return program_.state.CalendarCaller == "Add" ? program_.addDialog() : program_.changeDialog();
}

void CalendarDialog::cmdAcceptDateClick() {
  AppState& state = program_.state;
  state.DateText = txtCalandar_->text().toStdString();
  hide();
  if (const std::optional<Date> picked = parseDateText(state.DateText)) state.CalendarDate = *picked;
  EventDialog& dialog = caller();
  dialog.setDateText(state.DateText);
  dialog.show();
}

// DateText still holds the date from before the calendar opened, so it starts there next time.
void CalendarDialog::cmdCancelClick() {
  hide();
  if (const std::optional<Date> before = parseDateText(program_.state.DateText))
    program_.state.CalendarDate = *before;
  caller().show();
}

void CalendarDialog::reject() {
  if (isVisible() && !program_.hasEnded()) cmdCancelClick();
}

void CalendarDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  reject();
}

}  // namespace dayvane
