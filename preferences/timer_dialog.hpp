#pragma once
// The timer dialog: opened on the countdown length in force, it hands back the one chosen.
#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;

namespace dayvane {


class TimerDialog : public QDialog {
  Q_OBJECT

 public:
  TimerDialog();

  // Selects the option for the length (Timer Off for any other) and shows the dialog; one
  // already open is raised as it is.
  void open(std::int16_t length);

  // Escape and the close box: hidden without a length.
  void reject() override;

 signals:
  // OK: hidden, with the length chosen.
  void lengthChosen(std::int16_t length);
  void cancelled();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void selectOptionFor(std::int16_t length);
  std::int16_t selectedLength() const;

  QLabel* Label1_ = nullptr;
  std::array<QRadioButton*, 5> options_{};  // optThirty, optFortyFive, optSixty, optOneTwenty, optOff
  QPushButton* cmdTimer_ = nullptr;
};

}  // namespace dayvane
