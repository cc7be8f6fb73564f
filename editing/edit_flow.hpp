#pragma once
// Adding and changing one event: the add and change dialogs and the calendar they share, each
// made on its first use. It remembers what the dialogs themselves do not: which event a change
// is for, and which dialog the calendar hands its date back to. Whoever owns the document
// stores what it hands back.
#include <QObject>
#include <memory>

#include "core/date_patterns.hpp"
#include "core/event.hpp"

namespace dayvane {

class CalendarDialog;
class Clock;
class EventDialog;
class MessageBoxes;

class EditFlow : public QObject {
  Q_OBJECT

 public:
  EditFlow(const Clock& clock, MessageBoxes& messages);
  ~EditFlow() override;

  void add();
  void change(int index, const Event& event);
  // The event handed back was stored: its dialog is emptied and hidden. Until then it stays
  // open, so that an event that could not be stored is not lost.
  void finishEntry();
  // Every dialog made so far hidden, for the end of the program.
  void hideAll();

 signals:
  void addAnswered(const Event& event);
  void changeAnswered(int index, const Event& event);
  // A dialog was closed with nothing to store.
  void closedWithoutEvent();

 private:
  EventDialog& addDialog();
  EventDialog& changeDialog();
  CalendarDialog& calendarDialog();
  void connectDialog(EventDialog& dialog);

  const Clock& clock_;
  MessageBoxes& messages_;
  int changedIndex_ = -1;
  EventDialog* answering_ = nullptr;       // the dialog whose event is being stored
  EventDialog* calendarCaller_ = nullptr;  // the dialog the calendar hands its date back to
  std::unique_ptr<EventDialog> addDialog_;
  std::unique_ptr<EventDialog> changeDialog_;
  std::unique_ptr<CalendarDialog> calendarDialog_;
};

}  // namespace dayvane
