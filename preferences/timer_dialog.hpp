#pragma once
// frmTimer: the countdown length, one option per length.
#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;

namespace dayvane {

class PreferencesProgram;

class TimerDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TimerDialog(PreferencesProgram& program);

  void load();

 public slots:
  void cmdTimerClick();  // "OK"

 public:
  // Escape and the close box keep the length in force, write nothing, and go back to the
  // reminders.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void selectOptionFor(std::int16_t length);
  std::int16_t selectedLength() const;

  PreferencesProgram& program_;
  QLabel* Label1_ = nullptr;
  std::array<QRadioButton*, 5> options_{};  // optThirty, optFortyFive, optSixty, optOneTwenty, optOff
  QPushButton* cmdTimer_ = nullptr;
};

}  // namespace dayvane
