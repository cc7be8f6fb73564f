#pragma once
// The windows, and the desktop's notifications, live in a module of their own
// (libdayvane_windows.so) with Qt and everything it brings in. The program itself links only the
// standard library, the core and the reminder engine, so that `dayvane --list`, --help and
// --version start as fast as any command-line program: linked in, Qt's 48 libraries would be
// loaded and relocated before main() at every start. The program loads the module only to show
// a window or a notification; it stays the process's executable, so the program's own path
// (/proc/self/exe), which the autostart entry and the daily reminder name, is still its own.
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "core/failure_text.hpp"

namespace dayvane {

// What the program worked out before any window library was loaded.
struct WindowsStart {
  std::filesystem::path programDirectory;  // the running program's folder; empty: unknown
  std::filesystem::path workIn;            // the folder the settings file is read from, in full
  FirstRun firstRun;
};

// The module's entries, one per mode. Each takes the process's argc and argv, which Qt keeps
// for the whole run, and returns the exit status.
// The main window (or the flash screen), until the program ends.
inline constexpr char kStartWindowsEntry[] = "dayvane_start_windows";
using StartWindowsEntry = int (*)(int* argc, char** argv, const WindowsStart* start);
// One desktop notification of `lines` (Windows-1252, at least one).
inline constexpr char kNotifyEntry[] = "dayvane_notify";
using NotifyEntry = int (*)(int* argc, char** argv, const std::vector<std::string>* lines);

struct WindowsModule {
  StartWindowsEntry startWindows;
  NotifyEntry notify;
};

// The first of `files` that exists, loaded; or why none could be. A loaded module stays loaded.
std::variant<WindowsModule, std::string> loadWindowsModule(const std::vector<std::filesystem::path>& files);

}  // namespace dayvane
