#pragma once
// The calendar: opened on a date, it hands back the date picked, or nothing, to whoever opened it.
#include <QDate>
#include <QDialog>

#include "core/date_patterns.hpp"

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dayvane {


class CalendarDialog : public QDialog {
  Q_OBJECT

 public:
  CalendarDialog();

  // Shows the date in the text box and in the month calendar, and the dialog, with the keyboard
  // focus on that date in the month.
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
  // A date typed while the month or a button has the focus: its keys are collected here, Enter
  // reads them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void showDate(Date date);
  void pickDay(QDate date);
  void moveYears(int years);
  void accept() override;
  void cancel();
  static bool beginsDate(const QKeyEvent& key);
  bool typeIntoDate(const QKeyEvent& key);
  void showTyped(const QString& text);

  QString typed_;  // what has been typed since the last Enter

  Date date_{};
  QCalendarWidget* MonthView1_ = nullptr;
  QLineEdit* txtCalandar_ = nullptr;
  QLabel* lblTypedDate_ = nullptr;
  QPushButton* cmdAcceptDate_ = nullptr;
};

}  // namespace dayvane
