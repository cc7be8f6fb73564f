#pragma once
// The running program as the shell's windows and commands reach it: the state, the outside
// world, the main window and the end. The program in app/ implements it, together with the
// editing and preferences views of itself, so no folder here needs to know the ones above.
#include "shell/app_state.hpp"
#include "shell/outside.hpp"

namespace dayvane {

class MainWindow;

class RunningProgram {
 public:
  explicit RunningProgram(Outside outsideWorld) : outside(outsideWorld) {}
  virtual ~RunningProgram() = default;
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  AppState state;
  Outside outside;

  // The first touch creates the main window and runs its load; afterwards it is only shown
  // and hidden.
  virtual MainWindow& mainWindow() = 0;
  // The main window if it has been created, without creating it.
  virtual MainWindow* createdMainWindow() const = 0;

  // Hides every window and ends the program; nothing else runs after it.
  virtual void end(int exitCode) = 0;
  virtual bool hasEnded() const = 0;
};

}  // namespace dayvane
