#pragma once
// The settings in force, typed, and the file they come from. Each change writes its own line
// only; every other byte of the file stays as it stands at that moment, under the lock a save
// of the data file takes, so a change made elsewhere (a hand edit, another copy's command)
// never leaks into a line the user did not touch, nor is lost.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "storage/file_result.hpp"
#include "storage/save_lock.hpp"

namespace dayvane {

class Settings {
 public:
  explicit Settings(std::filesystem::path file) : file_([file = std::move(file)] { return file; }) {}
  // The file asked for at each use: the folder it lies in may move (the first start moves it).
  explicit Settings(std::function<std::filesystem::path()> file) : file_(std::move(file)) {}

  std::filesystem::path file() const { return file_(); }
  // How a change waits for a lock another program holds on the file.
  void setLockWait(LockWait wait) { lockWait_ = std::move(wait); }

  // Reads the three values (settings_file.hpp). On failure nothing is changed.
  FileDone load();

  const std::string& dataFile() const { return dataFile_; }  // line 1, as it stands
  std::int16_t timerLength() const { return timerLength_; }  // line 2; kTimerOff for none
  bool flashScreen() const { return flashScreen_; }          // line 3 exactly "True"

  // Each puts its value in force for this run at once, then writes its line (replaceTextLine).
  // Reasons: those of reading the file as it stands now, and of writing it.
  FileDone setDataFile(std::string name);        // line 1
  FileDone setTimerLength(std::int16_t seconds);  // line 2
  FileDone setFlashScreen(bool shown);           // line 3, "True" or "False"

 private:
  FileDone writeLine(std::size_t index, std::string text) const;

  std::function<std::filesystem::path()> file_;
  LockWait lockWait_;
  std::string dataFile_;
  std::int16_t timerLength_ = 0;
  bool flashScreen_ = false;
};

// The data file's name as the file system spells it (UTF-8 on this platform): line 1 as read,
// whatever form the settings file is in, and as setDataFile writes it.
inline std::string dataFileName(const Settings& settings) { return settings.dataFile(); }

}  // namespace dayvane
