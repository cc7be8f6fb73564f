#include "app/program.hpp"

#include <QWidget>

#include "editing/calendar_dialog.hpp"
#include "editing/edit_commands.hpp"
#include "editing/event_dialog.hpp"
#include "preferences/settings_commands.hpp"
#include "preferences/timer_dialog.hpp"
#include "shell/data_file_commands.hpp"
#include "shell/flash_screen.hpp"
#include "shell/main_window.hpp"
#include "shell/printing.hpp"

namespace dayvane {

namespace {
// The slot is filled before the load runs, so a load that touches its own window again
// finds it instead of creating a second one.
template <class Window, class Make>
Window& touch(std::unique_ptr<Window>& slot, Make make) {
  if (!slot) {
    slot = make();
    slot->load();
  }
  return *slot;
}

void hideIfCreated(QWidget* window) {
  if (window) window->hide();
}
}  // namespace

Program::Program(Outside outsideWorld) : RunningProgram(outsideWorld) {}

Program::~Program() = default;

void Program::start() {
  if (startUp(*this)) flashScreen();
}

void Program::end(int exitCode) {
  if (ended_) return;
  ended_ = true;
  hideIfCreated(timerDialog_.get());
  hideIfCreated(calendarDialog_.get());
  hideIfCreated(changeDialog_.get());
  hideIfCreated(addDialog_.get());
  hideIfCreated(mainWindow_.get());
  hideIfCreated(flashScreen_.get());
  outside.programEnd.endProgram(exitCode);
}

FlashScreen& Program::flashScreen() {
  return touch(flashScreen_, [this] { return std::make_unique<FlashScreen>(*this); });
}

MainWindow& Program::mainWindow() {
  return touch(mainWindow_, [this] {
    auto window = std::make_unique<MainWindow>(*this);
    connectCommands(*window);
    return window;
  });
}

void Program::connectCommands(MainWindow& window) {
  const auto on = [&window](void (MainWindow::*announced)(), auto command) {
    QObject::connect(&window, announced, &window, command);
  };
  on(&MainWindow::makeChangesRequested, [this] { makeChanges(*this); });
  on(&MainWindow::addEventRequested, [this] { addEvent(*this); });
  on(&MainWindow::editEventRequested, [this] { editEvent(*this); });
  on(&MainWindow::deleteEventRequested, [this] { deleteEvent(*this); });
  on(&MainWindow::saveFileRequested, [this] { SaveFile(*this); });
  on(&MainWindow::saveFileAsRequested, [this] { saveFileAs(*this); });
  on(&MainWindow::openFileRequested, [this] { openDataFile(*this); });
  on(&MainWindow::printRequested, [this] { PrintInfo(*this); });
  on(&MainWindow::exitRequested, [this] { exitProgram(*this); });
  on(&MainWindow::countdownReachedZero, [this] { endByCountdown(*this); });
  on(&MainWindow::timerLengthRequested, [this] { timerLength(*this); });
  on(&MainWindow::defaultDataFileRequested, [this] { chooseDefaultDataFile(*this); });
  on(&MainWindow::flashScreenToggleRequested, [this] { toggleFlashScreen(*this); });
}

EventDialog& Program::addDialog() {
  return touch(addDialog_, [this] { return std::make_unique<EventDialog>(*this, EventDialog::Variant::Add); });
}

EventDialog& Program::changeDialog() {
  return touch(changeDialog_,
               [this] { return std::make_unique<EventDialog>(*this, EventDialog::Variant::Change); });
}

CalendarDialog& Program::calendarDialog() {
  return touch(calendarDialog_, [this] { return std::make_unique<CalendarDialog>(*this); });
}

TimerDialog& Program::timerDialog() {
  return touch(timerDialog_, [this] { return std::make_unique<TimerDialog>(*this); });
}

}  // namespace dayvane
