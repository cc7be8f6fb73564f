#pragma once
// The running program as the Settings menu's commands reach it: the shell's view, and the
// timer dialog, created at its first touch and then only shown and hidden.
#include "shell/running_program.hpp"

namespace dayvane {

class TimerDialog;

// Virtual: the program is the editing and the preferences view of one running program.
class PreferencesProgram : public virtual RunningProgram {
 public:
  virtual TimerDialog& timerDialog() = 0;
};

}  // namespace dayvane
