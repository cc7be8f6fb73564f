#pragma once
// The running program: its state, the outside world, and its six windows, each created the
// first time it is touched (which runs its load once) and afterwards only hidden and shown.
// The one place that creates the windows and connects the main window's commands to their work.
#include <memory>

#include "editing/editing_program.hpp"
#include "preferences/preferences_program.hpp"

namespace dayvane {

class FlashScreen;
class MainWindow;
class EventDialog;
class CalendarDialog;
class TimerDialog;

class Program final : public EditingProgram, public PreferencesProgram {
 public:
  explicit Program(Outside outside);
  ~Program() override;

  // Reads the settings, then shows the flash screen, creating it, or else the main window.
  void start();
  void end(int exitCode) override;
  bool hasEnded() const override { return ended_; }

  FlashScreen& flashScreen();
  MainWindow& mainWindow() override;
  EventDialog& addDialog() override;
  EventDialog& changeDialog() override;
  CalendarDialog& calendarDialog() override;
  TimerDialog& timerDialog() override;

  // The windows created so far, without touching the others (for tests and for ending).
  MainWindow* createdMainWindow() const override { return mainWindow_.get(); }
  FlashScreen* createdFlashScreen() const { return flashScreen_.get(); }
  EventDialog* createdAddDialog() const { return addDialog_.get(); }
  EventDialog* createdChangeDialog() const { return changeDialog_.get(); }
  CalendarDialog* createdCalendarDialog() const { return calendarDialog_.get(); }
  TimerDialog* createdTimerDialog() const { return timerDialog_.get(); }

 private:
  // Each of the main window's commands to the function that carries it out.
  void connectCommands(MainWindow& window);

  bool ended_ = false;
  std::unique_ptr<FlashScreen> flashScreen_;
  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<EventDialog> addDialog_;
  std::unique_ptr<EventDialog> changeDialog_;
  std::unique_ptr<CalendarDialog> calendarDialog_;
  std::unique_ptr<TimerDialog> timerDialog_;
};

}  // namespace dayvane
