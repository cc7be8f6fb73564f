#pragma once
// The flash screen: shown at the start when the settings ask for it, made only when it is.
// Continue, Escape, the close box or 15 seconds go on to the main window.
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace dayvane {

class FlashScreen : public QDialog {
  Q_OBJECT

 public:
  FlashScreen();

  // Escape and the close box do what "Continue" does, so a window is always left to go on with.
  void reject() override;

 signals:
  // Hidden, and done: the main window is to come.
  void continued();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void goOn();

  QLabel* titleLabel_ = nullptr;
  QPushButton* continueButton_ = nullptr;
  QTimer* showingTimer_ = nullptr;
};

}  // namespace dayvane
