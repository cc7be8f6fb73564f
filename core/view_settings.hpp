#pragma once
// "view.ini", beside dayvane.ini: how the windows show things and where they last looked, one
// "Name=value" a line ("SoonestFirst=True", "ImportFolder=/home/ann/Downloads"). dayvane.ini
// keeps its three lines as earlier versions wrote them; what came later lives here. A missing or
// unreadable file means the defaults. A change writes its own line and keeps every other line
// as it stands (a line of a later version among them), through the safe save of text_file.hpp.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "storage/file_result.hpp"
#include "storage/save_lock.hpp"

namespace dayvane {

inline constexpr const char* kViewSettingsFileName = "view.ini";

class ViewSettings {
 public:
  explicit ViewSettings(std::filesystem::path file) : file_([file = std::move(file)] { return file; }) {}
  // The file asked for at each use: the folder it lies in may move (the first start moves it).
  explicit ViewSettings(std::function<std::filesystem::path()> file) : file_(std::move(file)) {}

  std::filesystem::path file() const { return file_(); }
  // How a change waits for a lock another program holds on the file.
  void setLockWait(LockWait wait) { lockWait_ = std::move(wait); }

  // Reads the values; any that the file does not give (or a file that cannot be read) is the
  // default.
  void load();

  // The reminder view's order: the data file's (false, the default) or the soonest first.
  bool soonestFirst() const { return soonestFirst_; }
  // The folder of the address book last imported; empty when none was.
  const std::filesystem::path& importFolder() const { return importFolder_; }

  // Each puts its value in force for this run at once, then writes its line. Reasons: those of
  // reading the file as it stands (when it is there) and of writing it.
  FileDone setSoonestFirst(bool on);
  FileDone setImportFolder(std::filesystem::path folder);

 private:
  FileDone writeValue(std::string_view name, const std::string& value) const;

  std::function<std::filesystem::path()> file_;
  LockWait lockWait_;
  bool soonestFirst_ = false;
  std::filesystem::path importFolder_;
};

}  // namespace dayvane
