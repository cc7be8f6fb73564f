#include "preferences/settings_commands.hpp"

#include <functional>

#include "core/settings.hpp"
#include "core/view_settings.hpp"
#include "text/utf8.hpp"
#include "preferences/desktop_setup.hpp"
#include "services/desktop_setup_files.hpp"
#include "document/data_file_in_use.hpp"
#include "document/document.hpp"
#include "document/failure_report.hpp"
#include "document/file_text.hpp"
#include "services/outside.hpp"

namespace dayvane {

namespace {
// A failed write (the settings file removed meanwhile) leaves the new value in force for this
// run; the user must know it will not be there at the next start, and why.
void tellIfNotWritten(MessageBoxes& messages, const std::filesystem::path& file, const FileDone& written) {
  if (!written)
    messages.reportFailure(QStringLiteral("Settings not saved"),
                           fileNotWritten(FileKind::Settings, file, reasonText(written.failure())));
}
}  // namespace

void applyTimerLength(Settings& settings, MessageBoxes& messages, std::int16_t length) {
  tellIfNotWritten(messages, settings.file(), settings.setTimerLength(length));
}

void applyFlashScreen(Settings& settings, MessageBoxes& messages, bool shown) {
  tellIfNotWritten(messages, settings.file(), settings.setFlashScreen(shown));
}

void applySoonestFirst(ViewSettings& view, MessageBoxes& messages, bool on) {
  tellIfNotWritten(messages, view.file(), view.setSoonestFirst(on));
}

bool chooseDefaultDataFile(Document& document, Settings& settings, Outside& outside) {
  const std::optional<QString> chosen = outside.fileDialogs.chooseFileToOpen(
      {QStringLiteral("Open"), QStringLiteral("dat Files (*.dat)|*.dat"), fromPathText(document.fileName())});
  if (!chosen) return false;  // cancelled: no word
  if (chosen->isEmpty()) {
    outside.messages.inform(QStringLiteral("Default data file not changed"));
    return false;
  }
  // The chosen file becomes the file in use now, so that no later save can write the events
  // of the old one into it.
  if (!offerToSaveChanges(document, outside.messages)) return false;
  const std::string name = toPathText(*chosen);
  if (const FileDone opened = document.open(name); !opened) {
    reportFileNotOpened(outside.messages, document, name, opened.failure(),
                        kFileNotOpened + QStringLiteral(".  Default data file not changed"));
    return false;
  }
  // Line 1 holds the name as the file system spells it, as the start reads it back (dataFileName).
  tellIfNotWritten(outside.messages, settings.file(), settings.setDataFile(name));
  return true;
}

namespace {
constexpr const char* kNoConfigurationFolder =
    "There is no configuration folder: neither XDG_CONFIG_HOME nor HOME names an absolute folder.";

// The reason, under the file or folder concerned; systemd's own refusals name the timer it
// was asked about.
QString setupFailureText(const SetupFailure& failure, const DesktopSetupPlaces& places) {
  const QString reason = QString::fromStdString(failure.reason);
  if (!failure.path.empty()) return fromPathText(failure.path.lexically_normal().string()) + QLatin1Char('\n') + reason;
  if (failure.reason == kNoUserSystemd) return reason + QLatin1Char('.');
  return QStringLiteral("The user's systemd manager did not take ") +
         fromPathText((userUnitFolder(places.configHome) / kDailyReminderTimer).string()) +
         QStringLiteral(".\n") + reason;
}

void apply(const QString& item, const DesktopSetupPlaces& places, MessageBoxes& messages, bool on,
           const std::function<SetupDone()>& change) {
  const QString headline = item + (on ? QStringLiteral(" not switched on") : QStringLiteral(" not switched off"));
  if (places.configHome.empty()) {
    messages.reportFailure(headline, QString::fromLatin1(kNoConfigurationFolder));
    return;
  }
  if (const SetupDone failed = change()) messages.reportFailure(headline, setupFailureText(*failed, places));
}
}  // namespace

bool startsAtLogin(const DesktopSetupPlaces& places) {
  return !places.configHome.empty() && startsAtLogin(places.configHome);
}

bool remindsDaily(const DesktopSetupPlaces& places) {
  return !places.configHome.empty() && remindsDaily(places.configHome);
}

void applyStartAtLogin(const DesktopSetupPlaces& places, MessageBoxes& messages, bool on) {
  apply(QStringLiteral("Start at Login"), places, messages, on,
        [&] { return setStartAtLogin(on, places.configHome, places.program); });
}

void applyDailyReminder(const DesktopSetupPlaces& places, UserSystemd& systemd, MessageBoxes& messages, bool on) {
  apply(QStringLiteral("Daily Reminder"), places, messages, on,
        [&] { return setDailyReminder(on, places.configHome, places.program, places.settingsFolder, systemd); });
}

}  // namespace dayvane
