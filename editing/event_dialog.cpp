#include "editing/event_dialog.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "core/record_line.hpp"
#include "core/text_patterns.hpp"
#include "editing/calendar_range.hpp"
#include "editing/file_text_validator.hpp"
#include "editing/warning_steps.hpp"
#include "windows/controls.hpp"
#include "windows/dialog_buttons.hpp"
#include "document/file_text.hpp"
#include "services/outside.hpp"
#include "windows/twips.hpp"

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
  dateBox_->setText(today(clock_));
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
  QLabel* dateLabel = addLabel("lblDate", QStringLiteral("Date:"), 600, 480, 615, 255);
  dateBox_ = addTextBox("txtDate", QStringLiteral("Date"), 1440, 360, 1575);
  dateBox_->setEnabled(false);  // only the calendar changes the date
  dateLabel->setBuddy(dateBox_);
  changeDateButton_ = makeButton(this, "cmdDate", QStringLiteral("Change Date"), 3240, 360, 1335, 375);

  QLabel* eventLabel = addLabel("Label2", QStringLiteral("Event:"), 600, 1200, 735, 255);
  eventBox_ = addTextBox("txtEvent", QStringLiteral("Event"), 1440, 1080, 3135);
  auto* validator = new FileTextValidator(eventBox_);
  eventBox_->setValidator(validator);
  eventLabel->setBuddy(eventBox_);
  // In the gap under the event box, so nothing else moves.
  notStoredLabel_ = new QLabel(this);
  notStoredLabel_->setObjectName(QStringLiteral("lblNotStored"));
  placeTwips(notStoredLabel_, 1440, 1455, 3135, 225);
  QPalette warning = notStoredLabel_->palette();
  warning.setColor(QPalette::WindowText, QColor(192, 0, 0));
  notStoredLabel_->setPalette(warning);
  notStoredLabel_->setAccessibleDescription(
      QStringLiteral("These characters stand for no letter and were left out"));
  notStoredLabel_->hide();
  connect(validator, &FileTextValidator::refused, this, &EventDialog::showNotStored);
  connect(validator, &FileTextValidator::acceptedWhole, this, [this] { showNotStored(QString()); });

  QLabel* warningDaysLabel = addLabel("Label3", QStringLiteral("Days Warning:"), 0, 1680, 1335, 495);
  warningDaysLabel->setWordWrap(true);
  warningDaysBox_ = addTextBox("txtWarning", QStringLiteral("Days Warning"), 1440, 1800, 615);
  // Typed days as the steps give them: a key that would make more than 365 is refused, as a spin
  // box refuses it. A damaged record's days are shown as they stand all the same.
  static_assert(kMostWarningDays == 365, "the pattern below spells the bound out");
  warningDaysBox_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-2]?[0-9]{1,2}|3[0-5][0-9]|36[0-5]")), warningDaysBox_));
  warningDaysLabel->setBuddy(warningDaysBox_);
  connect(warningDaysBox_, &QLineEdit::textEdited, this, &EventDialog::typeWarningDays);
  const QFont stepFont = namedFont("Arial", 8.25);
  QPushButton* addOneDay = makeButton(this, "cmdAdd1Day", QStringLiteral("+1"), 2400, 1680, 375, 375);
  QPushButton* takeOneDay = makeButton(this, "cmdSubtract1Day", QStringLiteral("-1"), 2400, 2040, 375, 375);
  QPushButton* addTenDays = makeButton(this, "cmdAdd10Day", QStringLiteral("+10"), 3000, 1680, 495, 375);
  QPushButton* takeTenDays = makeButton(this, "cmdSubtract10Day", QStringLiteral("-10"), 3000, 2040, 495, 375);
  for (QPushButton* step : {addOneDay, takeOneDay, addTenDays, takeTenDays}) step->setFont(stepFont);
  addOneDay->setAccessibleDescription(QStringLiteral("Add 1 day of warning"));
  takeOneDay->setAccessibleDescription(QStringLiteral("Take away 1 day of warning"));
  addTenDays->setAccessibleDescription(QStringLiteral("Add 10 days of warning"));
  takeTenDays->setAccessibleDescription(QStringLiteral("Take away 10 days of warning"));

  QLabel* warningTypeLabel = addLabel("Label4", QStringLiteral("Warning Type"), 3840, 1680, 1575, 255);
  warningTypeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  warningTypeLabel->setFont(desktopFont(9.75, true));
  const int typeWidth = isAdd() ? 1695 : 1575;
  annualWithYearOption_ = addOption("optAnnual", QStringLiteral("Annual With Year"), 2040, typeWidth);
  annualNoYearOption_ = addOption("optNoYear", QStringLiteral("Annual No Year"), 2280, typeWidth);
  disableOption_ = addOption("optDisable", QStringLiteral("Disable"), 2520, 1695);
  annualWithYearOption_->setChecked(true);  // the three share this window, so exactly one stays selected
  fitCaptions({annualWithYearOption_, annualNoYearOption_, disableOption_});

  // Update Record hands the event over and waits for finishEntry(); Cancel, Escape and the close
  // box reject the dialog.
  const DialogButtons commands = addDialogButtons(
      this, {{"cmdUpdateRecord", QStringLiteral("Update Record"), QDialogButtonBox::AcceptRole, {120, 2640, 2055, 495}},
             {"cmdCancel", QStringLiteral("Cancel"), QDialogButtonBox::RejectRole, {2280, 2640, 1335, 495}}});
  const QFont commandFont = namedFont("Arial", 12, true);
  for (QPushButton* command : commands.buttons) command->setFont(commandFont);
  commands.buttons.front()->setDefault(true);  // Enter in the event box stores the record

  connect(changeDateButton_, &QPushButton::clicked, this, &EventDialog::openCalendar);
  connect(addOneDay, &QPushButton::clicked, this, [this] { stepWarningDays(1); });
  connect(takeOneDay, &QPushButton::clicked, this, [this] { stepWarningDays(-1); });
  connect(addTenDays, &QPushButton::clicked, this, [this] { stepWarningDays(10); });
  connect(takeTenDays, &QPushButton::clicked, this, [this] { stepWarningDays(-10); });
  connect(commands.box, &QDialogButtonBox::accepted, this, &EventDialog::updateRecord);
  connect(commands.box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The fields keep what was typed, so the next Add shows the unfinished entry again.
  connect(this, &QDialog::rejected, this, &EventDialog::closedWithoutEvent);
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

void EventDialog::setDateText(std::string_view dateText) { dateBox_->setText(fromFileText(dateText)); }

void EventDialog::setEventText(std::string_view fileText) {
  eventBox_->setText(fromFileText(fileText));
  showNotStored(QString());
}

// Each character with its code, which stays readable where the font has no picture for it.
void EventDialog::showNotStored(const QString& characters) {
  QStringList named;
  for (const char32_t character : characters.toUcs4())
    named << QString::fromUcs4(&character, 1) + QStringLiteral(" (U+") +
                 QString::number(character, 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1Char(')');
  notStoredLabel_->setText(QStringLiteral("Cannot be stored: ") + named.join(QStringLiteral(", ")));
  notStoredLabel_->setVisible(!characters.isEmpty());
}

void EventDialog::showWarningDays(int days) {
  warningDaysBox_->setText(QString::fromStdString(plainDecimal(days)));
}

void EventDialog::selectWarningType(int type) {
  if (type == AnnualWithYear)
    annualWithYearOption_->setChecked(true);
  else if (type == AnnualNoYear)
    annualNoYearOption_->setChecked(true);
  else
    disableOption_->setChecked(true);
}

int EventDialog::selectedWarningType() const {
  if (annualWithYearOption_->isChecked()) return AnnualWithYear;
  if (annualNoYearOption_->isChecked()) return AnnualNoYear;
  return Disabled;
}

void EventDialog::stepWarningDays(int by) {
  warningDays_ = by > 0 ? stepWarningDaysUp(warningDays_, by) : stepWarningDaysDown(warningDays_, -by);
  showWarningDays(warningDays_);
}

// An emptied box counts as no days, as Update Record reads it.
void EventDialog::typeWarningDays(const QString& text) { warningDays_ = leadingNumberValue(text.toStdString()); }

void EventDialog::openCalendar() {
  eventBox_->setFocus();
  Date calendarDate = clock_.today();
  const std::optional<Date> date = parseDateText(dateText_);
  if (date && inCalendarRange(*date))
    calendarDate = *date;
  else  // a damaged event's date, or one the month calendar cannot show: the calendar opens on today
    dateText_ = todayAsDateText(calendarDate);
  hide();  // not rejected: the calendar brings it back
  emit calendarRequested(calendarDate);
}

void EventDialog::updateRecord() {
  eventBox_->setFocus();
  if (eventBox_->text().isEmpty()) {
    const QString question = isAdd() ? QStringLiteral("No event added.  Exit without adding new event?")
                                     : QStringLiteral("No event.  Exit without changing event?");
    if (messages_.askYesNo(question) != Answer::Yes) return;
    clearEntry();
    reject();
    return;
  }
  // A damaged event opened by Edit keeps its unreadable date in the box; it must not be stored.
  const std::string dateText = toFileText(dateBox_->text());
  if (!parseDateText(dateText)) {
    messages_.inform(QStringLiteral("The date is not readable.  Please pick a date with Change Date"));
    return;
  }
  const std::string eventText = toFileText(eventBox_->text());
  dateText_ = dateText;
  emit eventEdited(Event::fromFields(dateText, fitTo30(eventText),
                                     withinWarningBounds(leadingNumberValue(warningDaysBox_->text().toStdString())),
                                     selectedWarningType()));
}

void EventDialog::finishEntry() {
  clearEntry();
  accept();
}

void EventDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  eventBox_->setFocus();
}

// The days to step from are set again by the next opening.
void EventDialog::clearEntry() {
  eventBox_->clear();
  showNotStored(QString());
  warningDaysBox_->setText(QStringLiteral("0"));
  dateBox_->setText(today(clock_));
  annualWithYearOption_->setChecked(true);
}

}  // namespace dayvane
