#include "editing/calendar_dialog.hpp"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editing/calendar_accessibility.hpp"
#include "core/typed_date.hpp"
#include "editing/calendar_range.hpp"
#include "windows/controls.hpp"
#include "windows/dialog_buttons.hpp"
#include "windows/twips.hpp"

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

CalendarDialog::CalendarDialog() {
  setObjectName(QStringLiteral("frmCalandar"));
  setWindowTitle(QStringLiteral("Calandar"));
  setFixedToolWindow(this, 5730, 3480);
  setPlainControlsFont(this);
  buildControls();
  centreOnScreen(this);
}

// Controls are created in the order of the layout, which is also the tab order.
void CalendarDialog::buildControls() {
  readCalendarDaysAsDates();
  monthView_ = new QCalendarWidget(this);
  monthView_->setObjectName(QStringLiteral("MonthView1"));
  monthView_->setAccessibleName(QStringLiteral("Calendar"));
  // Qt's arrows to the months before and after carry a picture and no name.
  for (const auto& [button, name] :
       {std::pair{"qt_calendar_prevmonth", "Previous month"}, {"qt_calendar_nextmonth", "Next month"}})
    if (auto* arrow = monthView_->findChild<QWidget*>(QString::fromLatin1(button)))
      arrow->setAccessibleName(QString::fromLatin1(name));
  placeTwips(monthView_, 240, 240, 3150, 2370);
  monthView_->setDateRange(toQDate(kFirstCalendarDate), toQDate(kLastCalendarDate));
  monthView_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);  // one month, as small as it goes
  monthView_->setFont(desktopFont(8.25, true));
  fitDayNames(monthView_);
  // English month and day names, as every other date the program shows, whatever the user's
  // locale; British, so the week starts on Monday.
  monthView_->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
  // Qt's own pop-up date editor reads typed dates month first and into nonsense years; the
  // keys typed on the month are read here instead, day first, as everywhere in the program.
  monthView_->setDateEditEnabled(false);
  if (QWidget* days = monthView_->focusProxy()) days->installEventFilter(this);

  auto* clickLabel = new QLabel(QStringLiteral("Click on date to change"), this);
  clickLabel->setObjectName(QStringLiteral("Label1"));
  placeTwips(clickLabel, 840, 2640, 1935, 255);
  fitCaptions({clickLabel});

  // What is typed on the month, and why a typed date was not taken.
  typedDateLabel_ = new QLabel(this);
  typedDateLabel_->setObjectName(QStringLiteral("lblTypedDate"));
  typedDateLabel_->setAccessibleName(QStringLiteral("Typed date"));
  placeTwips(typedDateLabel_, 240, 2940, 5250, 255);

  const DialogButtons commands = addDialogButtons(
      this, {{"cmdAcceptDate", QStringLiteral("Update"), QDialogButtonBox::AcceptRole, {3600, 600, 855, 375}},
             {"cmdCancel", QStringLiteral("Cancel"), QDialogButtonBox::RejectRole, {4680, 600, 855, 375}}});
  acceptDateButton_ = commands.buttons.front();
  acceptDateButton_->setDefault(true);

  pickedDateBox_ = new QLineEdit(this);
  pickedDateBox_->setObjectName(QStringLiteral("txtCalandar"));
  pickedDateBox_->setAccessibleName(QStringLiteral("Picked date"));
  placeTwips(pickedDateBox_, 3600, 1320, 1455, 375);
  pickedDateBox_->setEnabled(false);  // shows the picked date only

  QPushButton* nextYear = makeButton(this, "cmdIncreaseYear", QStringLiteral("+1"), 4560, 1920, 495, 375);
  QPushButton* tenYearsOn = makeButton(this, "cmdIncreaseYear10", QStringLiteral("+10"), 5160, 1920, 495, 375);
  auto* changeYearLabel = new QLabel(QStringLiteral("Change Year"), this);
  changeYearLabel->setObjectName(QStringLiteral("lblChangeYear"));
  placeTwips(changeYearLabel, 3480, 2160, 975, 255);
  fitCaptions({changeYearLabel});
  QPushButton* previousYear = makeButton(this, "cmdDecreaseYear", QStringLiteral("-1"), 4560, 2280, 495, 375);
  QPushButton* tenYearsBack = makeButton(this, "cmdDecreaseYear10", QStringLiteral("-10"), 5160, 2280, 495, 375);

  // The captions say how much, the descriptions which way.
  nextYear->setAccessibleDescription(QStringLiteral("Next year"));
  previousYear->setAccessibleDescription(QStringLiteral("Previous year"));
  tenYearsOn->setAccessibleDescription(QStringLiteral("Ten years on"));
  tenYearsBack->setAccessibleDescription(QStringLiteral("Ten years back"));

  // A date picked by Enter leaves the focus on Update, where a second Enter hands it back; a date
  // typed there instead is a new date, read on the month, and never presses the button (a space
  // inside "15 Mar 1950" would close the calendar and send the rest to the window beneath).
  for (QPushButton* button : findChildren<QPushButton*>()) button->installEventFilter(this);

  connect(monthView_, &QCalendarWidget::clicked, this, &CalendarDialog::pickDay);
  // Enter on a date picks it too, for those who use the keyboard.
  connect(monthView_, &QCalendarWidget::activated, this, &CalendarDialog::pickDay);
  connect(commands.box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(commands.box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(this, &QDialog::accepted, this, [this] { emit datePicked(date_); });
  connect(this, &QDialog::rejected, this, &CalendarDialog::cancelled);
  connect(nextYear, &QPushButton::clicked, this, [this] { moveYears(1); });
  connect(previousYear, &QPushButton::clicked, this, [this] { moveYears(-1); });
  connect(tenYearsOn, &QPushButton::clicked, this, [this] { moveYears(10); });
  connect(tenYearsBack, &QPushButton::clicked, this, [this] { moveYears(-10); });
}

void CalendarDialog::open(Date date) {
  showDate(date);
  showTyped(QString());
  show();
  activateWindow();
  monthView_->setFocus(Qt::OtherFocusReason);
}

void CalendarDialog::showTyped(const QString& text) {
  typed_.clear();
  typedDateLabel_->setText(text);
}

bool CalendarDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (watched != monthView_->focusProxy()) {
    // On a button: only a key that begins a date goes to the month; Space and Enter press the button.
    if (!beginsDate(key)) return QDialog::eventFilter(watched, event);
    monthView_->setFocus(Qt::OtherFocusReason);
  }
  if (typeIntoDate(key)) return true;
  return QDialog::eventFilter(watched, event);
}

// A printable key other than a space, without Ctrl, Alt or Meta: the first character of a date.
bool CalendarDialog::beginsDate(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  return !key.text().isEmpty() && key.text().at(0).isPrint() && !key.text().at(0).isSpace();
}

// True when the key belongs to a typed date; the others move about the month as ever.
bool CalendarDialog::typeIntoDate(const QKeyEvent& key) {
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const bool printable = !key.text().isEmpty() && key.text().at(0).isPrint();
  if (typed_.isEmpty() && !beginsDate(key)) return false;
  if (key.key() == Qt::Key_Escape) {
    showTyped(QString());
    return true;
  }
  if (key.key() == Qt::Key_Backspace) {
    typed_.chop(1);
  } else if (enter) {
    const QString text = typed_;
    const TypedDate read = readTypedDate(text.toStdString(), kFirstCalendarDate, kLastCalendarDate);
    if (!read.date) {
      showTyped(QStringLiteral("\u201C%1\u201D: %2").arg(text, QString::fromStdString(read.whyNot)));
      return true;
    }
    showTyped(QString());
    monthView_->setSelectedDate(toQDate(*read.date));
    pickDay(toQDate(*read.date));
    return true;
  } else if (printable) {
    typed_ += key.text();
  } else {
    return false;
  }
  typedDateLabel_->setText(typed_.isEmpty() ? QString() : QStringLiteral("Typed: %1").arg(typed_));
  return true;
}

void CalendarDialog::showDate(Date date) {
  date_ = date;
  pickedDateBox_->setText(QString::fromStdString(formatDMmmYyyy(date)));
  monthView_->setSelectedDate(toQDate(date));
}

void CalendarDialog::pickDay(QDate date) {
  date_ = fromQDate(date);
  pickedDateBox_->setText(QString::fromStdString(formatDMmmYyyy(date_)));
  acceptDateButton_->setFocus();
}

void CalendarDialog::moveYears(int years) { showDate(moveByYears(date_, years)); }

}  // namespace dayvane
