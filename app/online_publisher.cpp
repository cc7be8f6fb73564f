#include "app/online_publisher.hpp"

#include <QPointer>

#include "exchange/calendar_export_module.hpp"
#include "services/private_module.hpp"

namespace dayvane {

std::variant<std::vector<CalendarResource>, QString> publishedResources(const std::filesystem::path& moduleFolder,
                                                                        const RecordTable& records,
                                                                        const std::vector<std::string>& identities) {
  const std::variant<const CalendarExportModule*, std::string> module =
      loadModule<CalendarExportModule>(moduleFolder / DAYVANE_CALENDAR_EXPORT_MODULE_NAME);
  if (const auto* why = std::get_if<std::string>(&module))
    return QStringLiteral("the calendar export module could not be loaded: ") + QString::fromStdString(*why);
  constexpr std::chrono::sys_seconds kStamp{std::chrono::seconds{946'684'800}};  // 1 Jan 2000 00:00 UTC
  return std::get<const CalendarExportModule*>(module)->calendarResources(records, identities, kStamp);
}

QString publishing::replacedText(int replaced) {
  return replaced == 1 ? QStringLiteral("1 event changed elsewhere was replaced")
                       : QStringLiteral("%1 events changed elsewhere were replaced").arg(replaced);
}

QString publishing::notPublished(const QString& reason) { return QStringLiteral("Not published: ") + reason; }

OnlinePublisher::OnlinePublisher(CalendarServer& server, PasswordStore& passwords, std::filesystem::path settingsFile,
                                 QObject* parent)
    : QObject(parent), server_(server), passwords_(passwords), settingsFile_(std::move(settingsFile)) {}

void OnlinePublisher::findPassword(const OnlineSettings& settings,
                                   std::function<void(std::optional<QString>, QString)> done) {
  if (sessionPassword_) {
    done(sessionPassword_, {});
    return;
  }
  passwords_.read(passwordKeyOf(settings), [done = std::move(done)](PasswordAnswer answer) {
    switch (answer.status) {
      case PasswordAnswer::Status::Done:
        done(answer.password, {});
        return;
      case PasswordAnswer::Status::NotStored:
        done(std::nullopt, QStringLiteral("no password in the keyring: type it in Settings > Online Calendar…"));
        return;
      case PasswordAnswer::Status::NoSecretService:
        done(std::nullopt, QStringLiteral("no keyring to keep the password: type it in Settings > Online Calendar…"));
        return;
      case PasswordAnswer::Status::Failed:
        done(std::nullopt, QStringLiteral("the keyring did not give the password: ") + answer.reason);
        return;
    }
  });
}

void OnlinePublisher::publish(std::vector<CalendarResource> resources) {
  if (running_) {
    waiting_ = std::move(resources);
    return;
  }
  start(std::move(resources));
}

void OnlinePublisher::start(std::vector<CalendarResource> resources) {
  const OnlineSettings settings = readOnlineSettings(settingsFile_);
  if (!settings.publishes()) return;
  running_ = true;
  emit statusChanged(publishing::kPublishing);
  QPointer<OnlinePublisher> self(this);
  findPassword(settings, [self, settings, resources = std::move(resources)](std::optional<QString> password,
                                                                            QString failure) mutable {
    if (!self) return;
    if (!password) {
      self->end(false, publishing::notPublished(failure));
      return;
    }
    self->server_.publish(ServerLogin{settings.server, settings.user, *password}, settings.calendar,
                          std::move(resources), [self](std::variant<PublishOutcome, ServerFailure> answer) {
                            if (!self) return;
                            if (const auto* failed = std::get_if<ServerFailure>(&answer)) {
                              self->end(false, publishing::notPublished(failed->reason));
                              return;
                            }
                            const int replaced = std::get<PublishOutcome>(answer).replaced;
                            self->end(true, replaced > 0 ? publishing::replacedText(replaced) : publishing::kPublished);
                          });
  });
}

void OnlinePublisher::end(bool published, const QString& status) {
  running_ = false;
  emit statusChanged(status);
  emit finished(published);
  if (waiting_) {
    std::vector<CalendarResource> next = std::move(*waiting_);
    waiting_.reset();
    start(std::move(next));
  }
}

}  // namespace dayvane
