#pragma once
// frmAddData and frmChangeData: the same controls, two variants.
#include <QWidget>

namespace dayvane {

class Program;

class EventDialog : public QWidget {
  Q_OBJECT

 public:
  enum class Variant { Add, Change };

  EventDialog(Program& program, Variant variant);

  void load();

 private:
  Program& program_;
  Variant variant_;
};

}  // namespace dayvane
