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
  // The date picked (or moved to by the year buttons); Update hands it back.
  Date date() const { return date_; }

 signals:
  // Update: accepted, with the date picked.
  void datePicked(Date date);
  // Cancel, Escape or the close box: rejected, without a date.
  void cancelled();

 protected:
  // A date typed while the month or a button has the focus: its keys are collected here, Enter
  // reads them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void showDate(Date date);
  void pickDay(QDate date);
  void moveYears(int years);
  static bool beginsDate(const QKeyEvent& key);
  bool typeIntoDate(const QKeyEvent& key);
  void showTyped(const QString& text);

  QString typed_;  // what has been typed since the last Enter

  Date date_{};
  QCalendarWidget* monthView_ = nullptr;
  QLineEdit* pickedDateBox_ = nullptr;
  QLabel* typedDateLabel_ = nullptr;
  QPushButton* acceptDateButton_ = nullptr;
};

}  // namespace dayvane
