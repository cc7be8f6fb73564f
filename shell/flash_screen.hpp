#pragma once
// frmGo: the flash screen. Its load reads the settings and decides whether it is seen at all.
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace dayvane {

class RunningProgram;

class FlashScreen : public QDialog {
  Q_OBJECT

 public:
  explicit FlashScreen(RunningProgram& program);

  void load();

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
