#pragma once
// The add and change dialogs: the same controls, two variants. Each is opened on an event (or
// on the unfinished entry, for Add) and hands back the edited event, or nothing; whoever
// opened it decides what is stored and which window comes next.
#include <QDialog>
#include <string>
#include <string_view>

#include "core/date_patterns.hpp"
#include "core/event.hpp"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dayvane {

class Clock;
class MessageBoxes;

class EventDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Variant { Add, Change };

  EventDialog(Variant variant, const Clock& clock, MessageBoxes& messages);

  // Add: shows the entry as the last Cancel left it (empty after a stored one); the calendar
  // starts again from today and the steps from 0 days.
  void openForAdd();
  // Change: shows the event's fields, a damaged one's as they stand.
  void openForChange(const Event& event);
  // The calendar's answer: the date in the date box, and the dialog shown again.
  void showPickedDate(Date date);
  // The calendar was cancelled: the dialog shown again as it was.
  void showAgain() { show(); }
  // The handed-back event was stored: the fields are emptied for the next one and the dialog
  // accepted (hidden).
  void finishEntry();

 signals:
  // Update Record with a readable date and a text: the event to store. The dialog stays open
  // until finishEntry(), so a store that is refused leaves the entry as it is.
  void eventEdited(const Event& event);
  // Rejected: Cancel, Escape, the close box, or an empty text given up.
  void closedWithoutEvent();
  // Change Date: hidden, for the calendar to open on this date.
  void calendarRequested(Date date);

 protected:
  // The dialog opens with the focus in the event box, where the user starts typing.
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  QLabel* addLabel(const char* name, const QString& caption, int left, int top, int width, int height);
  QLineEdit* addTextBox(const char* name, const QString& accessibleName, int left, int top, int width);
  QRadioButton* addOption(const char* name, const QString& caption, int top, int width);

  // The sign under the event box naming what the data file cannot hold; empty hides it.
  void showNotStored(const QString& characters);
  void setDateText(std::string_view dateText);
  void setEventText(std::string_view fileText);
  void showWarningDays(int days);
  void selectWarningType(int type);  // 1 and 2 their own buttons, anything else "Disable"
  void stepWarningDays(int by);
  int selectedWarningType() const;
  void typeWarningDays(const QString& text);
  void openCalendar();
  void updateRecord();
  void clearEntry();
  bool isAdd() const { return variant_ == Variant::Add; }

  Variant variant_;
  const Clock& clock_;
  MessageBoxes& messages_;
  std::string dateText_;  // the date the calendar opens on: the event's, or the one last picked
  int warningDays_ = 0;   // what the step buttons step from: the days last stepped to or typed
  QLineEdit* dateBox_ = nullptr;
  QPushButton* changeDateButton_ = nullptr;
  QLineEdit* eventBox_ = nullptr;
  QLabel* notStoredLabel_ = nullptr;
  QLineEdit* warningDaysBox_ = nullptr;
  QRadioButton* annualWithYearOption_ = nullptr;
  QRadioButton* annualNoYearOption_ = nullptr;
  QRadioButton* disableOption_ = nullptr;
};

}  // namespace dayvane
