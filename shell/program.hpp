#pragma once
// The running program: its state, the outside world, and its six windows, each created the
// first time it is touched (which runs its load once) and afterwards only hidden and shown.
#include <memory>

#include "shell/app_state.hpp"
#include "shell/outside.hpp"

namespace dayvane {

class FlashScreen;
class MainWindow;
class EventDialog;
class CalendarDialog;
class TimerDialog;

class Program {
 public:
  explicit Program(Outside outside);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  AppState state;
  Outside outside;

  // Creates the flash screen, whose load decides what is seen first.
  void start();
  // Hides every window and ends the program; nothing else runs after it.
  void end(int exitCode);
  bool hasEnded() const { return ended_; }

  FlashScreen& flashScreen();
  MainWindow& mainWindow();
  EventDialog& addDialog();
  EventDialog& changeDialog();
  CalendarDialog& calendarDialog();
  TimerDialog& timerDialog();

  // The windows created so far, without touching the others (for tests and for ending).
  MainWindow* createdMainWindow() const { return mainWindow_.get(); }
  FlashScreen* createdFlashScreen() const { return flashScreen_.get(); }
  EventDialog* createdAddDialog() const { return addDialog_.get(); }
  EventDialog* createdChangeDialog() const { return changeDialog_.get(); }
  CalendarDialog* createdCalendarDialog() const { return calendarDialog_.get(); }
  TimerDialog* createdTimerDialog() const { return timerDialog_.get(); }

 private:
  bool ended_ = false;
  std::unique_ptr<FlashScreen> flashScreen_;
  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<EventDialog> addDialog_;
  std::unique_ptr<EventDialog> changeDialog_;
  std::unique_ptr<CalendarDialog> calendarDialog_;
  std::unique_ptr<TimerDialog> timerDialog_;
};

}  // namespace dayvane
