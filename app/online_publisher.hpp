#pragma once
// Publishing the reminded records into the user's online calendar, in the background: after
// each save, at start and from the daily timer (`dayvane --publish`), all through this one
// class. It reads online.ini once at each publish, takes the password from the keyring (or,
// where there is no keyring, asks the user for it each time), and says how it goes in words for
// the header. A failure loses nothing: the next publish sends everything that is not there yet.
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "core/record_table.hpp"
#include "core/working_folder.hpp"
#include "online/calendar_server.hpp"
#include "services/online_settings.hpp"
#include "services/outside.hpp"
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

// The resources to publish, built when a publish is under way (a calendar is set up), or why
// they could not be.
using ResourcesBuilder = std::function<std::variant<std::vector<CalendarResource>, QString>()>;

class OnlinePublisher : public QObject {
  Q_OBJECT

 public:
  // online.ini is looked for in `folder` at each publish: the first start moves it. Without a
  // `prompt` (no window to ask in) a password the keyring cannot give is a failure.
  OnlinePublisher(CalendarServer& server, PasswordStore& passwords, const WorkingFolder& folder,
                  PasswordPrompt* prompt = nullptr, QObject* parent = nullptr);

  std::filesystem::path settingsFile() const { return folder_.path() / kOnlineSettingsFileName; }
  // The password of the settings as the keyring keeps it; nothing is asked of the user.
  void keptPassword(const OnlineSettings& settings, std::function<void(std::optional<QString>, QString)> done);
  // The keyring's password, or, where there is no keyring, the one the user types now.
  void findPassword(const OnlineSettings& settings, std::function<void(std::optional<QString>, QString)> done);

  // Brings the calendar online.ini names in line with what `build` gives, which is called only
  // when a calendar is set up; nothing when none is. `password`: the one just typed in the
  // dialog, for this publish only, in place of the keyring's. A publish asked for while one runs
  // follows it, built from the records as they are then.
  void publish(ResourcesBuilder build, std::optional<QString> password = std::nullopt);
  bool isPublishing() const { return running_; }

 signals:
  void statusChanged(const QString& status);
  // Each publish's end: true when the calendar is in line with the resources.
  void finished(bool published);

 private:
  struct Request {
    ResourcesBuilder build;
    std::optional<QString> password;
  };
  void start(Request request);
  void end(bool published, const QString& status);

  CalendarServer& server_;
  PasswordStore& passwords_;
  const WorkingFolder& folder_;
  PasswordPrompt* prompt_;
  bool running_ = false;
  bool asking_ = false;  // the password prompt shows: one at a time
  std::optional<Request> waiting_;
};

}  // namespace dayvane
