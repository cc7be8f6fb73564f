#include "app/publish_run.hpp"

#include <QEventLoop>

#include "app/online_publisher.hpp"
#include "core/record_identity.hpp"
#include "core/settings_file.hpp"

namespace dayvane {

int publishFromFiles(const std::filesystem::path& workIn, const std::filesystem::path& moduleFolder, CalendarServer& server, PasswordStore& passwords,
                     const ErrorOutput& errors) {
  OnlinePublisher publisher(server, passwords, workIn / kOnlineSettingsFileName);
  if (!readOnlineSettings(publisher.settingsFile()).publishes()) return 0;
  const std::filesystem::path settingsFile = workIn / kSettingsFileName;
  const FileResult<SettingsRead> settings = loadSettings(settingsFile);
  if (!settings) {
    errors("dayvane: nothing was published: " + settingsFile.string() + ": " + settings.reason());
    return 1;
  }
  std::filesystem::path dataFile(settings->values.dataFilePath);
  if (dataFile.is_relative()) dataFile = workIn / dataFile;
  RecordTable records;
  if (const auto loaded = records.loadDataFile(dataFile); !loaded) {
    errors("dayvane: nothing was published: " + dataFile.string() + ": " + loaded.reason());
    return 1;
  }
  const std::vector<std::string> identities =
      identitiesOf(records, readKeptIdentities(workIn / kIdentityFileName, dataFile));

  QEventLoop loop;
  QString status;
  bool published = false;
  QObject::connect(&publisher, &OnlinePublisher::statusChanged, &loop, [&status](const QString& now) { status = now; });
  QObject::connect(&publisher, &OnlinePublisher::finished, &loop, [&](bool done) {
    published = done;
    loop.quit();
  });
  auto resources = publishedResources(moduleFolder, records, identities);
  if (const QString* why = std::get_if<QString>(&resources)) {
    errors("dayvane: " + publishing::notPublished(*why).toStdString());
    return 1;
  }
  publisher.publish(std::get<std::vector<CalendarResource>>(std::move(resources)));
  if (publisher.isPublishing()) loop.exec();
  if (!published) {
    errors("dayvane: " + status.toStdString());
    return 1;
  }
  return 0;
}

}  // namespace dayvane
