/*
 * Switches start-at-login and the daily reminder on and off. It writes files under the config home
 * and, for the reminder, asks the user's systemd to reload, enable, start, stop or disable the
 * timer. Every file change goes through FileChanges, which records each file's earlier contents
 * and the folders it made. On a failure, undo() puts the files back, removes newly made folders
 * that are empty again, and the systemd steps already taken are reversed. startsAtLogin and
 * remindsDaily only look at files.
 */
#include "preferences/desktop_setup.hpp"

#include <QFile>
#include <QSaveFile>

#include <system_error>
#include <vector>

#include "services/desktop_setup_files.hpp"

namespace dayvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPathNotWritable =
    "the path is not UTF-8, or holds a character the file cannot (a line break or another control character; "
    "for systemd also a quote or a backslash)";

// decodeName turns the native bytes into the name QFile expects, so both APIs open the same file.
QString qtPath(const fs::path& path) { return QFile::decodeName(path.native().c_str()); }

bool isThere(const fs::path& path) {
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is gone still counts as there.
  return fs::exists(fs::symlink_status(path, error));
}

// A file's whole contents, or nothing when there is none.
std::optional<std::string> contentsOf(const fs::path& path) {
  QFile file(qtPath(path));
  // A missing file and an unreadable one both read as none.
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll().toStdString();
}

// Written whole into a file beside it and renamed over it, so a failure leaves the old one.
SetupDone writeFile(const fs::path& path, const std::string& text) {
  QSaveFile file(qtPath(path));
  // A short write counts as failure too, and commit() is what replaces the old file.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !file.commit())
    return SetupFailure{file.errorString().toStdString(), path};
  return std::nullopt;
}

SetupDone removeFile(const fs::path& path) {
  std::error_code error;
  // Removing a file that is not there reports no error, so it counts as done.
  fs::remove(path, error);
  if (error) return SetupFailure{error.message(), path};
  return std::nullopt;
}

// The folders made on the way to `folder`, outermost first, so that a failure can take them away.
SetupDone makeFolders(const fs::path& folder, std::vector<fs::path>& made) {
  std::vector<fs::path> missing;
  // Walks up to the first existing ancestor, inserting at the front. With /h/.config present,
  // /h/.config/systemd/user gives [/h/.config/systemd, /h/.config/systemd/user]. The check on the
  // parent stops the loop at the root.
  for (fs::path at = folder; !at.empty() && !isThere(at); at = at.parent_path()) {
    missing.insert(missing.begin(), at);
    if (at == at.parent_path()) break;
  }
  for (const fs::path& at : missing) {
    std::error_code error;
    fs::create_directory(at, error);
    // Folders made before the failing one are already in `made`, so undo can take them away.
    if (error) return SetupFailure{error.message(), at};
    made.push_back(at);
  }
  return std::nullopt;
}

void removeEmptyFolders(const std::vector<fs::path>& made) {
  // Innermost first, so each parent is empty by the time it is tried. Removing a folder that is
  // not empty fails, and that failure is ignored.
  for (auto at = made.rbegin(); at != made.rend(); ++at) {
    std::error_code error;
    fs::remove(*at, error);  // only an empty folder goes
  }
}

// The files a change writes, kept as they were so that a failure can put them back.
class FileChanges {
 public:
  SetupDone write(const fs::path& path, const std::string& text) {
    // The old contents are taken before writing. A path changed twice is recorded twice.
    remember(path);
    return writeFile(path, text);
  }
  SetupDone remove(const fs::path& path) {
    remember(path);
    return removeFile(path);
  }
  SetupDone makeFolder(const fs::path& folder) { return makeFolders(folder, madeFolders_); }
  // A folder someone else may make on the way (systemd, for the links of enabled units): taken
  // away by undo() when it was not there before and is empty again.
  void mayAppear(const fs::path& folder) {
    if (!isThere(folder)) madeFolders_.push_back(folder);
  }
  void undo() {
    // Reverse order, so the earliest record of a path is restored last and wins. A file that was
    // absent before is removed.
    for (auto change = before_.rbegin(); change != before_.rend(); ++change) {
      if (change->second)
        (void)writeFile(change->first, *change->second);
      else
        (void)removeFile(change->first);
    }
    // Folders go after the files, because a restored file inside would keep them from being empty.
    removeEmptyFolders(madeFolders_);
  }

 private:
  void remember(const fs::path& path) { before_.emplace_back(path, contentsOf(path)); }

  std::vector<std::pair<fs::path, std::optional<std::string>>> before_;
  std::vector<fs::path> madeFolders_;
};

SetupDone systemdRefused(const ServiceDone& refusal) {
  if (!refusal) return std::nullopt;
  // A refusal has no file to name, so the path is empty.
  return SetupFailure{refusal->reason, {}};
}

// Where enabling the timer puts its link.
fs::path timerLink(const fs::path& configHome) {
  return userUnitFolder(configHome) / "timers.target.wants" / kDailyReminderTimer;
}

SetupDone switchDailyReminderOn(const fs::path& configHome, const fs::path& program, const fs::path& settingsFolder,
                                UserSystemd& systemd) {
  if (!systemd.isRunning()) return SetupFailure{kNoUserSystemd, {}};
  const fs::path folder = userUnitFolder(configHome);
  const std::optional<std::string> service = dailyReminderService(program, settingsFolder);
  // If the service text can be made with "/" as the settings folder, the settings folder's path is
  // the one at fault; otherwise the program's path is.
  if (!service) return SetupFailure{kPathNotWritable, dailyReminderService(program, "/") ? settingsFolder : program};

  FileChanges changes;
  if (SetupDone failed = changes.makeFolder(folder)) {
    changes.undo();
    return failed;
  }
  changes.mayAppear(folder / "timers.target.wants");
  SetupDone failed = changes.write(folder / kDailyReminderService, *service);
  if (!failed) failed = changes.write(folder / kDailyReminderTimer, dailyReminderTimer());
  // systemd must reread the folder before it can enable units it has not seen.
  if (!failed) failed = systemdRefused(systemd.reload());
  bool enabled = false;
  if (!failed) {
    failed = systemdRefused(systemd.enableUnitFiles({kDailyReminderTimer}));
    // `enabled` lets a later failure to start take the link away again.
    enabled = !failed;
  }
  if (!failed) failed = systemdRefused(systemd.startUnit(kDailyReminderTimer));
  if (!failed) return std::nullopt;

  // Disabled before the files are restored, and reloaded after, so systemd drops the units that
  // are gone.
  if (enabled) (void)systemd.disableUnitFiles({kDailyReminderTimer});
  changes.undo();
  (void)systemd.reload();
  return failed;
}

SetupDone switchDailyReminderOff(const fs::path& configHome, UserSystemd& systemd) {
  const fs::path folder = userUnitFolder(configHome);
  const bool askSystemd = systemd.isRunning();
  if (askSystemd) {
    // If disabling fails, the timer is started again, leaving it as it was.
    if (SetupDone failed = systemdRefused(systemd.stopUnit(kDailyReminderTimer))) return failed;
    if (SetupDone failed = systemdRefused(systemd.disableUnitFiles({kDailyReminderTimer}))) {
      (void)systemd.startUnit(kDailyReminderTimer);
      return failed;
    }
  }
  FileChanges changes;
  SetupDone failed = changes.remove(folder / kDailyReminderTimer);
  if (!failed) failed = changes.remove(folder / kDailyReminderService);
  // Without a systemd to ask (a session without one), the link goes as disabling would take it.
  std::error_code error;
  // is_symlink is false for an absent link, so a link that disabling already removed needs nothing
  // more.
  if (!failed && fs::is_symlink(timerLink(configHome), error)) failed = removeFile(timerLink(configHome));
  if (failed) changes.undo();
  if (askSystemd) {
    // Undoing the files is not enough: the timer is enabled and started again to match them.
    if (failed) {
      (void)systemd.enableUnitFiles({kDailyReminderTimer});
      (void)systemd.startUnit(kDailyReminderTimer);
    }
    (void)systemd.reload();
  }
  return failed;
}

}  // namespace

bool startsAtLogin(const fs::path& configHome) {
  const std::optional<std::string> entry = contentsOf(autostartEntryFile(configHome));
  return entry && autostartEntryStartsProgram(*entry);
}

SetupDone setStartAtLogin(bool on, const fs::path& configHome, const fs::path& program) {
  const fs::path file = autostartEntryFile(configHome);
  // Switching off only removes the entry; an entry that is already gone counts as done.
  if (!on) return removeFile(file);
  const std::optional<std::string> entry = autostartEntry(program);
  if (!entry) return SetupFailure{kPathNotWritable, program};
  FileChanges changes;
  SetupDone failed = changes.makeFolder(file.parent_path());
  if (!failed) failed = changes.write(file, *entry);
  if (failed) changes.undo();
  return failed;
}

bool remindsDaily(const fs::path& configHome) {
  const fs::path folder = userUnitFolder(configHome);
  // All three must be present, the enabling link included, for the reminder to count as on.
  return isThere(folder / kDailyReminderService) && isThere(folder / kDailyReminderTimer) &&
         isThere(timerLink(configHome));
}

SetupDone setDailyReminder(bool on, const fs::path& configHome, const fs::path& program,
                           const fs::path& settingsFolder, UserSystemd& systemd) {
  return on ? switchDailyReminderOn(configHome, program, settingsFolder, systemd)
            : switchDailyReminderOff(configHome, systemd);
}

}  // namespace dayvane
