#pragma once
// Publishing the reminded records into the user's online calendar, in the background: after
// each save, at start and from the daily timer (`dayvane --publish`), all through this one
// class. It reads online.ini at each publish, the password from the keyring (or the one typed
// this session where there is no keyring), and says how it goes in words for the header. A
// failure loses nothing: the next publish sends everything that is not there yet.
#include <QObject>
#include <QString>
#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

#include "core/record_table.hpp"
#include "online/calendar_server.hpp"
#include "services/online_settings.hpp"
#include "services/password_store.hpp"

namespace dayvane {

// What the header says.
namespace publishing {
inline const QString kPublishing = QStringLiteral("Publishing…");
inline const QString kPublished = QStringLiteral("Published");
// "2 events changed elsewhere were replaced".
QString replacedText(int replaced);
// "Not published: <reason>".
QString notPublished(const QString& reason);
}  // namespace publishing

// The reminded records as the calendar's resources, built by the calendar export module in
// `moduleFolder` (loaded at the first publish, as at the first export, so that no start pays for
// libical), or why it could not be loaded. Their DTSTAMP is one fixed moment, not the time of
// the publish: the same record gives the same text at every publish, so only a record that
// changed is sent again.
std::variant<std::vector<CalendarResource>, QString> publishedResources(const std::filesystem::path& moduleFolder,
                                                                        const RecordTable& records,
                                                                        const std::vector<std::string>& identities);

class OnlinePublisher : public QObject {
  Q_OBJECT

 public:
  OnlinePublisher(CalendarServer& server, PasswordStore& passwords, std::filesystem::path settingsFile,
                  QObject* parent = nullptr);

  const std::filesystem::path& settingsFile() const { return settingsFile_; }
  // The first start moves the settings folder.
  void setSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }
  // The password typed this session, for when the keyring cannot keep it; kept in memory only.
  void setSessionPassword(const QString& password) { sessionPassword_ = password; }
  // The password of the settings: the one typed this session, else the keyring's.
  void findPassword(const OnlineSettings& settings, std::function<void(std::optional<QString>, QString)> done);

  // Brings the calendar online.ini names in line with `resources`; nothing when it names none.
  // A publish asked for while one runs follows it, with the latest resources.
  void publish(std::vector<CalendarResource> resources);
  bool isPublishing() const { return running_; }

 signals:
  void statusChanged(const QString& status);
  // Each publish's end: true when the calendar is in line with the resources.
  void finished(bool published);

 private:
  void start(std::vector<CalendarResource> resources);
  void end(bool published, const QString& status);

  CalendarServer& server_;
  PasswordStore& passwords_;
  std::filesystem::path settingsFile_;
  std::optional<QString> sessionPassword_;
  bool running_ = false;
  std::optional<std::vector<CalendarResource>> waiting_;
};

}  // namespace dayvane
