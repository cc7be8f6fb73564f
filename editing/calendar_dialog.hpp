#pragma once
// frmCalandar: picks the date of an event and hands it back to the dialog that opened it.
#include <QWidget>

namespace dayvane {

class Program;

class CalendarDialog : public QWidget {
  Q_OBJECT

 public:
  explicit CalendarDialog(Program& program);

  void load();

 private:
  Program& program_;
};

}  // namespace dayvane
