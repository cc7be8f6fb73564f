#pragma once
// The running program as the editing windows reach it: the shell's view, and the add, change
// and calendar dialogs, each created at its first touch and then only shown and hidden.
#include "shell/running_program.hpp"

namespace dayvane {

class EventDialog;
class CalendarDialog;

// Virtual: the program is the editing and the preferences view of one running program.
class EditingProgram : public virtual RunningProgram {
 public:
  virtual EventDialog& addDialog() = 0;
  virtual EventDialog& changeDialog() = 0;
  virtual CalendarDialog& calendarDialog() = 0;
};

}  // namespace dayvane
