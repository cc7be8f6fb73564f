#pragma once
// frmCalandar: picks the date of an event and hands it back, as text, to the add or change
// dialog that opened it (CalendarCaller).
#include <QDate>
#include <QDialog>

#include "core/date_patterns.hpp"

class QCalendarWidget;
class QLineEdit;
class QPushButton;

namespace dayvane {

class EditingProgram;
class EventDialog;

class CalendarDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CalendarDialog(EditingProgram& program);

  void load();

  // The picked date in the text box and in the month calendar.
  void showDate(Date date);

 public slots:
  void MonthView1DateClick(QDate date);
  void cmdIncreaseYearClick();
  void cmdDecreaseYearClick();
  void cmdIncreaseYear10Click();
  void cmdDecreaseYear10Click();
  void cmdAcceptDateClick();
  void cmdCancelClick();

 public:
  // Escape and the close box do what Cancel does: the calling dialog must come back.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void moveYears(int years);
  EventDialog& caller();

  EditingProgram& program_;
  QCalendarWidget* MonthView1_ = nullptr;
  QLineEdit* txtCalandar_ = nullptr;
  QPushButton* cmdAcceptDate_ = nullptr;
};

}  // namespace dayvane
