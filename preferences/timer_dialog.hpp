#pragma once
// The timer dialog: opened on the countdown length in force, it hands back the one chosen.
#include <QDialog>
#include <array>
#include <cstdint>

class QRadioButton;

namespace dayvane {

class TimerDialog : public QDialog {
  Q_OBJECT

 public:
  TimerDialog();

  // Selects the option for the length (Timer Off for any other) and shows the dialog; one
  // already open is raised as it is.
  void open(std::int16_t length);
  // The length of the option selected; OK hands it back.
  std::int16_t length() const;

 signals:
  // OK: accepted, with the length chosen.
  void lengthChosen(std::int16_t length);
  // Escape or the close box: rejected, without a length.
  void cancelled();

 private:
  void selectOptionFor(std::int16_t length);

  std::array<QRadioButton*, 5> options_{};  // optThirty, optFortyFive, optSixty, optOneTwenty, optOff
};

}  // namespace dayvane
