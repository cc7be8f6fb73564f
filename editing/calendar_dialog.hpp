#pragma once
// The calendar: opened on a date, it hands back the date picked, or nothing, to whoever opened it.
#include <QDate>
#include <QDialog>

#include "core/date_patterns.hpp"

class QCalendarWidget;
class QLineEdit;
class QPushButton;

namespace dayvane {


class CalendarDialog : public QDialog {
  Q_OBJECT

 public:
  CalendarDialog();

  // Shows the date in the text box and in the month calendar, and the dialog.
  void open(Date date);

  // Escape and the close box do what Cancel does.
  void reject() override;

 signals:
  // Update: hidden, with the date picked.
  void datePicked(Date date);
  // Cancel: hidden, without a date.
  void cancelled();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void showDate(Date date);
  void pickDay(QDate date);
  void moveYears(int years);
  void accept() override;
  void cancel();

  Date date_{};
  QCalendarWidget* MonthView1_ = nullptr;
  QLineEdit* txtCalandar_ = nullptr;
  QPushButton* cmdAcceptDate_ = nullptr;
};

}  // namespace dayvane
