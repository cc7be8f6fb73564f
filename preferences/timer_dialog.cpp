#include "preferences/timer_dialog.hpp"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/settings_file.hpp"
#include "shell/twips.hpp"

namespace dayvane {

namespace {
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
constexpr std::size_t kOff = kOptions.size() - 1;
}  // namespace

TimerDialog::TimerDialog() {
  setObjectName(QStringLiteral("frmTimer"));
  setWindowTitle(QStringLiteral("Timer"));
  setFixedToolWindow(this, 2445, 3195);

  Label1_ = new QLabel(QStringLiteral("Timer Length"), this);
  Label1_->setObjectName(QStringLiteral("Label1"));
  placeTwips(Label1_, 240, 240, 1935, 375);
  Label1_->setFont(namedFont("Arial", 12, true));

  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    const TimerOption& option = kOptions[i];
    options_[i] = new QRadioButton(QString::fromLatin1(option.caption), this);
    options_[i]->setObjectName(QString::fromLatin1(option.name));
    placeTwips(options_[i], 240, option.top, option.width, 255);
  }

  cmdTimer_ = new QPushButton(QStringLiteral("OK"), this);
  cmdTimer_->setObjectName(QStringLiteral("cmdTimer"));
  placeTwips(cmdTimer_, 600, 2640, 1215, 375);
  cmdTimer_->setFont(namedFont("Arial", 12, true));
  cmdTimer_->setDefault(true);
  connect(cmdTimer_, &QPushButton::clicked, this, [this] {
    hide();
    emit lengthChosen(selectedLength());
  });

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
  std::size_t selected = kOff;
  for (std::size_t i = 0; i < kOptions.size(); ++i)
    if (kOptions[i].length == length) selected = i;
  options_[selected]->setChecked(true);
}

std::int16_t TimerDialog::selectedLength() const {
  for (std::size_t i = 0; i < kOff; ++i)
    if (options_[i]->isChecked()) return kOptions[i].length;
  return kTimerOff;
}

void TimerDialog::reject() {
  if (!isVisible()) return;
  hide();
  emit cancelled();
}

void TimerDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  reject();
}

}  // namespace dayvane
