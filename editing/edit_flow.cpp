/*
 * Creates the add, change and calendar dialogs on first request and routes their signals. An
 * edited event goes out as addAnswered, or as changeAnswered with the index last given to
 * change(). The calendar's date or cancel returns to whichever dialog asked for it. The answering
 * dialog is remembered until finishEntry() empties and hides it.
 */
#include "editing/edit_flow.hpp"

#include "editing/calendar_dialog.hpp"
#include "editing/event_dialog.hpp"

namespace dayvane {

EditFlow::EditFlow(const Clock& clock, MessageBoxes& messages) : clock_(clock), messages_(messages) {}

EditFlow::~EditFlow() = default;

void EditFlow::add() { addDialog().openForAdd(); }

void EditFlow::change(int index, const Event& event) {
  changedIndex_ = index;
  changeDialog().openForChange(event);
}

void EditFlow::finishEntry() {
  // Null when no event has been handed back since the last finish, so a second call does nothing.
  if (answering_) answering_->finishEntry();
  answering_ = nullptr;
}

void EditFlow::hideAll() {
  for (QWidget* dialog : {static_cast<QWidget*>(calendarDialog_.get()), static_cast<QWidget*>(changeDialog_.get()),
                          static_cast<QWidget*>(addDialog_.get())})
    if (dialog) dialog->hide();
}

EventDialog& EditFlow::addDialog() {
  if (!addDialog_) {
    addDialog_ = std::make_unique<EventDialog>(EventDialog::Variant::Add, clock_, messages_);
    connectDialog(*addDialog_);
  }
  return *addDialog_;
}

EventDialog& EditFlow::changeDialog() {
  if (!changeDialog_) {
    changeDialog_ = std::make_unique<EventDialog>(EventDialog::Variant::Change, clock_, messages_);
    connectDialog(*changeDialog_);
  }
  return *changeDialog_;
}

void EditFlow::connectDialog(EventDialog& dialog) {
  connect(&dialog, &EventDialog::eventEdited, this, [this, &dialog](const Event& event) {
    answering_ = &dialog;
    // The signal is chosen only by which dialog sent the event; the index is whatever change()
    // last stored.
    if (&dialog == addDialog_.get())
      emit addAnswered(event);
    else
      emit changeAnswered(changedIndex_, event);
  });
  connect(&dialog, &EventDialog::closedWithoutEvent, this, &EditFlow::closedWithoutEvent);
  connect(&dialog, &EventDialog::calendarRequested, this, [this, &dialog](Date date) {
    // Remembered so that the calendar's answer goes back to the dialog that hid itself to open it.
    calendarCaller_ = &dialog;
    calendarDialog().open(date);
  });
}

CalendarDialog& EditFlow::calendarDialog() {
  if (!calendarDialog_) {
    calendarDialog_ = std::make_unique<CalendarDialog>();
    connect(calendarDialog_.get(), &CalendarDialog::datePicked, this, [this](Date date) {
      if (calendarCaller_) calendarCaller_->showPickedDate(date);
    });
    connect(calendarDialog_.get(), &CalendarDialog::cancelled, this, [this] {
      if (calendarCaller_) calendarCaller_->showAgain();
    });
  }
  return *calendarDialog_;
}

}  // namespace dayvane
