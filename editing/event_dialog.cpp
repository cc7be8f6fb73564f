#include "editing/event_dialog.hpp"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/record_line.hpp"
#include "core/text_patterns.hpp"
#include "editing/calendar_range.hpp"
#include "editing/file_text_validator.hpp"
#include "editing/warning_steps.hpp"
#include "shell/controls.hpp"
#include "shell/file_text.hpp"
#include "shell/outside.hpp"
#include "shell/twips.hpp"

namespace dayvane {

namespace {
QString today(const Clock& clock) { return QString::fromStdString(formatDMmmYyyy(clock.today())); }
}  // namespace

EventDialog::EventDialog(Variant variant, const Clock& clock, MessageBoxes& messages)
    : variant_(variant), clock_(clock), messages_(messages) {
  setObjectName(isAdd() ? QStringLiteral("frmAddData") : QStringLiteral("frmChangeData"));
  setWindowTitle(isAdd() ? QStringLiteral("Add Data") : QStringLiteral("Change Data"));
  setFixedToolWindow(this, 5490, isAdd() ? 3435 : 3300);
  setPlainControlsFont(this);
  buildControls();
  centreOnScreen(this);
  // Made for its first showing: today's date and no days of warning.
  txtDate_->setText(today(clock_));
  showWarningDays(0);
}

QLabel* EventDialog::addLabel(const char* name, const QString& caption, int left, int top, int width,
                              int height) {
  auto* label = new QLabel(caption, this);
  label->setObjectName(QString::fromLatin1(name));
  placeTwips(label, left, top, width, height);
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  label->setFont(namedFont("Arial", 9.75, true));
  return label;
}

QLineEdit* EventDialog::addTextBox(const char* name, const QString& accessibleName, int left, int top,
                                   int width) {
  auto* box = new QLineEdit(this);
  box->setObjectName(QString::fromLatin1(name));
  box->setAccessibleName(accessibleName);
  placeTwips(box, left, top, width, 375);
  return box;
}

QRadioButton* EventDialog::addOption(const char* name, const QString& caption, int top, int width) {
  auto* option = new QRadioButton(caption, this);
  option->setObjectName(QString::fromLatin1(name));
  placeTwips(option, 3840, top, width, 255);
  return option;
}

// Controls are created in the order of the layout, which is also the tab order.
void EventDialog::buildControls() {
  QLabel* lblDate = addLabel("lblDate", QStringLiteral("Date:"), 600, 480, 615, 255);
  txtDate_ = addTextBox("txtDate", QStringLiteral("Date"), 1440, 360, 1575);
  txtDate_->setEnabled(false);  // only the calendar changes the date
  lblDate->setBuddy(txtDate_);
  cmdDate_ = makeButton(this, "cmdDate", QStringLiteral("Change Date"), 3240, 360, 1335, 375);

  QLabel* label2 = addLabel("Label2", QStringLiteral("Event:"), 600, 1200, 735, 255);
  txtEvent_ = addTextBox("txtEvent", QStringLiteral("Event"), 1440, 1080, 3135);
  auto* validator = new FileTextValidator(txtEvent_);
  txtEvent_->setValidator(validator);
  label2->setBuddy(txtEvent_);
  // In the gap under the event box, so nothing else moves.
  lblNotStored_ = new QLabel(this);
  lblNotStored_->setObjectName(QStringLiteral("lblNotStored"));
  placeTwips(lblNotStored_, 1440, 1455, 3135, 225);
  QPalette warning = lblNotStored_->palette();
  warning.setColor(QPalette::WindowText, QColor(192, 0, 0));
  lblNotStored_->setPalette(warning);
  lblNotStored_->setAccessibleDescription(
      QStringLiteral("These characters stand for no letter and were left out"));
  lblNotStored_->hide();
  connect(validator, &FileTextValidator::refused, this, &EventDialog::showNotStored);
  connect(validator, &FileTextValidator::acceptedWhole, this, [this] { showNotStored(QString()); });

  QLabel* label3 = addLabel("Label3", QStringLiteral("Days Warning:"), 0, 1680, 1335, 495);
  label3->setWordWrap(true);
  txtWarning_ = addTextBox("txtWarning", QStringLiteral("Days Warning"), 1440, 1800, 615);
  txtWarning_->setEnabled(false);  // only the step buttons change the days
  label3->setBuddy(txtWarning_);
  const QFont stepFont = namedFont("Arial", 8.25);
  QPushButton* cmdAdd1Day = makeButton(this, "cmdAdd1Day", QStringLiteral("+1"), 2400, 1680, 375, 375);
  QPushButton* cmdSubtract1Day = makeButton(this, "cmdSubtract1Day", QStringLiteral("-1"), 2400, 2040, 375, 375);
  QPushButton* cmdAdd10Day = makeButton(this, "cmdAdd10Day", QStringLiteral("+10"), 3000, 1680, 495, 375);
  QPushButton* cmdSubtract10Day = makeButton(this, "cmdSubtract10Day", QStringLiteral("-10"), 3000, 2040, 495, 375);
  for (QPushButton* step : {cmdAdd1Day, cmdSubtract1Day, cmdAdd10Day, cmdSubtract10Day}) step->setFont(stepFont);
  cmdAdd1Day->setAccessibleDescription(QStringLiteral("Add 1 day of warning"));
  cmdSubtract1Day->setAccessibleDescription(QStringLiteral("Take away 1 day of warning"));
  cmdAdd10Day->setAccessibleDescription(QStringLiteral("Add 10 days of warning"));
  cmdSubtract10Day->setAccessibleDescription(QStringLiteral("Take away 10 days of warning"));

  QLabel* label4 = addLabel("Label4", QStringLiteral("Warning Type"), 3840, 1680, 1575, 255);
  label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label4->setFont(desktopFont(9.75, true));
  const int typeWidth = isAdd() ? 1695 : 1575;
  optAnnual_ = addOption("optAnnual", QStringLiteral("Annual With Year"), 2040, typeWidth);
  optNoYear_ = addOption("optNoYear", QStringLiteral("Annual No Year"), 2280, typeWidth);
  optDisable_ = addOption("optDisable", QStringLiteral("Disable"), 2520, 1695);
  optAnnual_->setChecked(true);  // the three share this window, so exactly one stays selected
  fitCaptions({optAnnual_, optNoYear_, optDisable_});

  const QFont commandFont = namedFont("Arial", 12, true);
  QPushButton* cmdUpdateRecord = makeButton(this, "cmdUpdateRecord", QStringLiteral("Update Record"), 120, 2640, 2055, 495);
  QPushButton* cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("Cancel"), 2280, 2640, 1335, 495);
  cmdUpdateRecord->setFont(commandFont);
  cmdUpdateRecord->setDefault(true);  // Enter in the event box stores the record
  cmdCancel->setFont(commandFont);

  connect(cmdDate_, &QPushButton::clicked, this, &EventDialog::openCalendar);
  connect(cmdAdd1Day, &QPushButton::clicked, this, [this] { stepWarningDays(1); });
  connect(cmdSubtract1Day, &QPushButton::clicked, this, [this] { stepWarningDays(-1); });
  connect(cmdAdd10Day, &QPushButton::clicked, this, [this] { stepWarningDays(10); });
  connect(cmdSubtract10Day, &QPushButton::clicked, this, [this] { stepWarningDays(-10); });
  connect(cmdUpdateRecord, &QPushButton::clicked, this, &EventDialog::updateRecord);
  connect(cmdCancel, &QPushButton::clicked, this, &EventDialog::cancel);
}

void EventDialog::openForAdd() {
  dateText_ = todayAsDateText(clock_.today());
  warningDays_ = 0;
  show();
}

void EventDialog::openForChange(const Event& event) {
  dateText_ = event.dateText;
  warningDays_ = event.warningDays;
  selectWarningType(event.warningType);
  setDateText(event.dateText);
  setEventText(event.text);
  showWarningDays(event.warningDays);
  show();
}

void EventDialog::showPickedDate(Date date) {
  dateText_ = formatDMmmYyyy(date);
  setDateText(dateText_);
  show();
}

void EventDialog::setDateText(std::string_view dateText) { txtDate_->setText(fromFileText(dateText)); }

void EventDialog::setEventText(std::string_view fileText) {
  txtEvent_->setText(fromFileText(fileText));
  showNotStored(QString());
}

// Each character with its code, which stays readable where the font has no picture for it.
void EventDialog::showNotStored(const QString& characters) {
  QStringList named;
  for (const char32_t character : characters.toUcs4())
    named << QString::fromUcs4(&character, 1) + QStringLiteral(" (U+") +
                 QString::number(character, 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1Char(')');
  lblNotStored_->setText(QStringLiteral("Cannot be stored: ") + named.join(QStringLiteral(", ")));
  lblNotStored_->setVisible(!characters.isEmpty());
}

void EventDialog::showWarningDays(int days) { txtWarning_->setText(QString::fromStdString(plainDecimal(days))); }

void EventDialog::selectWarningType(int type) {
  if (type == AnnualWithYear)
    optAnnual_->setChecked(true);
  else if (type == AnnualNoYear)
    optNoYear_->setChecked(true);
  else
    optDisable_->setChecked(true);
}

int EventDialog::selectedWarningType() const {
  if (optAnnual_->isChecked()) return AnnualWithYear;
  if (optNoYear_->isChecked()) return AnnualNoYear;
  return Disabled;
}

void EventDialog::stepWarningDays(int by) {
  warningDays_ = by > 0 ? stepWarningDaysUp(warningDays_, by) : stepWarningDaysDown(warningDays_, -by);
  showWarningDays(warningDays_);
}

void EventDialog::openCalendar() {
  txtEvent_->setFocus();
  Date calendarDate = clock_.today();
  const std::optional<Date> date = parseDateText(dateText_);
  if (date && inCalendarRange(*date))
    calendarDate = *date;
  else  // a damaged event's date, or one the month calendar cannot show: the calendar opens on today
    dateText_ = todayAsDateText(calendarDate);
  hide();
  emit calendarRequested(calendarDate);
}

void EventDialog::updateRecord() {
  txtEvent_->setFocus();
  if (txtEvent_->text().isEmpty()) {
    const QString question = isAdd() ? QStringLiteral("No event added.  Exit without adding new event?")
                                     : QStringLiteral("No event.  Exit without changing event?");
    if (messages_.askYesNo(question) != Answer::Yes) return;
    resetAndHide();
    emit closedWithoutEvent();
    return;
  }
  // A damaged event opened by Edit keeps its unreadable date in the box; it must not be stored.
  const std::string dateText = toFileText(txtDate_->text());
  if (!parseDateText(dateText)) {
    messages_.inform(QStringLiteral("The date is not readable.  Please pick a date with Change Date"));
    return;
  }
  const std::string eventText = toFileText(txtEvent_->text());
  dateText_ = dateText;
  emit eventEdited(Event::fromFields(dateText, fitTo30(eventText),
                                     withinWarningBounds(leadingNumberValue(txtWarning_->text().toStdString())),
                                     selectedWarningType()));
}

void EventDialog::finishEntry() { resetAndHide(); }

// The fields keep what was typed, so the next Add shows the unfinished entry again.
void EventDialog::cancel() {
  hide();
  emit closedWithoutEvent();
}

void EventDialog::reject() {
  if (isVisible()) cancel();
}

void EventDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  reject();
}

void EventDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  txtEvent_->setFocus();
}

// The days to step from are set again by the next opening.
void EventDialog::resetAndHide() {
  txtEvent_->clear();
  showNotStored(QString());
  txtWarning_->setText(QStringLiteral("0"));
  txtDate_->setText(today(clock_));
  optAnnual_->setChecked(true);
  hide();
}

}  // namespace dayvane
