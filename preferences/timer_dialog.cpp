/*
 * A Timer dialog with one radio button per kOptions entry, each placed in twips. open() selects
 * the button for a length unless the dialog is already showing. OK accepts the dialog, and the
 * accepted signal then emits lengthChosen with the length read at that moment. Escape or closing
 * the dialog emits cancelled.
 */
#include "preferences/timer_dialog.hpp"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/settings_file.hpp"
#include "windows/dialog_buttons.hpp"
#include "windows/twips.hpp"

namespace dayvane {

namespace {
// top and width are in twips, passed to placeTwips at a left of 240 and a height of 255.
struct TimerOption {
  const char* name;
  const char* caption;
  std::int16_t length;
  int top;
  int width;
};

// In the order the lengths are looked for; "Timer Off" stands for every other length.
constexpr std::array<TimerOption, 5> kOptions{{
    {"optThirty", "30 Seconds", 30, 720, 1935},
    {"optFortyFive", "45 Seconds", 45, 1080, 2055},
    {"optSixty", "60 Seconds", 60, 1440, 2295},
    {"optOneTwenty", "120 Seconds", 120, 1800, 2055},
    {"optOff", "Timer Off", kTimerOff, 2160, 1935},
}};
// The index of "Timer Off", the last entry.
constexpr std::size_t kOff = kOptions.size() - 1;
}  // namespace

TimerDialog::TimerDialog() {
  setObjectName(QStringLiteral("frmTimer"));
  setWindowTitle(QStringLiteral("Timer"));
  setFixedToolWindow(this, 2445, 3195);

  auto* title = new QLabel(QStringLiteral("Timer Length"), this);
  title->setObjectName(QStringLiteral("Label1"));
  placeTwips(title, 240, 240, 1935, 375);
  title->setFont(namedFont("Arial", 12, true));

  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    const TimerOption& option = kOptions[i];
    options_[i] = new QRadioButton(QString::fromLatin1(option.caption), this);
    options_[i]->setObjectName(QString::fromLatin1(option.name));
    placeTwips(options_[i], 240, option.top, option.width, 255);
  }

  // OK alone; Escape and the close box reject the dialog.
  const DialogButtons commands =
      addDialogButtons(this, {{"cmdTimer", QStringLiteral("OK"), QDialogButtonBox::AcceptRole, {600, 2640, 1215, 375}}});
  QPushButton* okButton = commands.buttons.front();
  okButton->setFont(namedFont("Arial", 12, true));
  okButton->setDefault(true);
  connect(commands.box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // The length is read when the dialog is accepted, not when it was opened.
  connect(this, &QDialog::accepted, this, [this] { emit lengthChosen(length()); });
  connect(this, &QDialog::rejected, this, &TimerDialog::cancelled);

  centreOnScreen(this);
}

void TimerDialog::open(std::int16_t length) {
  if (isVisible())
    raise();  // asked for again while it is open: the selection stays as the user left it
  else
    selectOptionFor(length);
  show();
  activateWindow();
}

void TimerDialog::selectOptionFor(std::int16_t length) {
  // A length matching no entry, such as 90, selects Timer Off.
  std::size_t selected = kOff;
  for (std::size_t i = 0; i < kOptions.size(); ++i)
    if (kOptions[i].length == length) selected = i;
  options_[selected]->setChecked(true);
}

std::int16_t TimerDialog::length() const {
  // Only the timed options are checked. If none of them is checked, the result is kTimerOff.
  for (std::size_t i = 0; i < kOff; ++i)
    if (options_[i]->isChecked()) return kOptions[i].length;
  return kTimerOff;
}

}  // namespace dayvane
