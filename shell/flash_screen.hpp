#pragma once
// frmGo: the flash screen. The start reads the settings and decides whether it is seen at all;
// the window is made only when it is.
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace dayvane {

class RunningProgram;

// The start, before any window: reads the settings and, with the flash screen off, creates, loads
// and shows the main window. True when the flash screen is to be shown; a failed read has said
// why and ended the program.
bool startUp(RunningProgram& program);

class FlashScreen : public QDialog {
  Q_OBJECT

 public:
  explicit FlashScreen(RunningProgram& program);

  void load();  // shows it: the window is made only to be seen

 public slots:
  void cmdFlashScreenClick();  // "&Continue"
  void Timer1Timer();          // 15 seconds after the window was created

 public:
  // Escape and the close box do what "Continue" does, so a window is always left to go on with.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void goToMainWindow();

  RunningProgram& program_;
  QLabel* lblStartUp_ = nullptr;
  QPushButton* cmdFlashScreen_ = nullptr;
  QTimer* Timer1_ = nullptr;
};

}  // namespace dayvane
