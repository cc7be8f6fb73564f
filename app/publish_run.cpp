#include "app/publish_run.hpp"

#include <QEventLoop>

#include "app/online_publisher.hpp"
#include "core/record_identity.hpp"
#include "core/settings_file.hpp"

namespace dayvane {

namespace {
// The records of the data file dayvane.ini names in `workIn`, as the calendar's resources.
std::variant<std::vector<CalendarResource>, QString> resourcesFromFiles(const std::filesystem::path& workIn,
                                                                        const std::filesystem::path& moduleFolder) {
  const std::filesystem::path settingsFile = workIn / kSettingsFileName;
  const FileResult<SettingsRead> settings = loadSettings(settingsFile);
  if (!settings) return QString::fromStdString(settingsFile.string() + ": " + settings.reason());
  std::filesystem::path dataFile(settings->values.dataFilePath);
  if (dataFile.is_relative()) dataFile = workIn / dataFile;
  RecordTable records;
  if (const auto loaded = records.loadDataFile(dataFile); !loaded)
    return QString::fromStdString(dataFile.string() + ": " + loaded.reason());
  return publishedResources(moduleFolder, records,
                            identitiesOf(records, readKeptIdentities(workIn / kIdentityFileName, dataFile)));
}
}  // namespace

int publishFromFiles(const std::filesystem::path& workIn, const std::filesystem::path& moduleFolder,
                     CalendarServer& server, PasswordStore& passwords, const ErrorOutput& errors) {
  const WorkingFolder folder(workIn);
  // No window: a password the keyring cannot give is a failure, not a question.
  OnlinePublisher publisher(server, passwords, folder);
  QEventLoop loop;
  QString status;
  bool published = true;  // nothing set up: nothing to do, nothing said
  QObject::connect(&publisher, &OnlinePublisher::statusChanged, &loop, [&status](const QString& now) { status = now; });
  QObject::connect(&publisher, &OnlinePublisher::finished, &loop, [&](bool done) {
    published = done;
    loop.quit();
  });
  publisher.publish([&] { return resourcesFromFiles(workIn, moduleFolder); });
  if (publisher.isPublishing()) loop.exec();
  if (!published) {
    errors("dayvane: " + status.toStdString());
    return 1;
  }
  return 0;
}

}  // namespace dayvane
