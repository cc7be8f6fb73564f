#pragma once
// frmTimer: the countdown length.
#include <QWidget>

namespace dayvane {

class Program;

class TimerDialog : public QWidget {
  Q_OBJECT

 public:
  explicit TimerDialog(Program& program);

  void load();

 private:
  Program& program_;
};

}  // namespace dayvane
