/*
 * Publishes the records to an online calendar server, one request at a time. publish starts a
 * request, or while one runs keeps only the latest as waiting. start builds the resources, finds
 * the password (given, from the keyring, or asked for) and sends them; end reports the status and
 * starts the waiting request. Every callback holds a QPointer, so an answer arriving after the
 * publisher is destroyed does nothing.
 */
#include "app/online_publisher.hpp"

#include <QPointer>
#include <utility>

#include "exchange/calendar_export_module.hpp"
#include "services/private_module.hpp"

namespace dayvane {

std::variant<std::vector<CalendarResource>, QString> publishedResources(const std::filesystem::path& moduleFolder,
                                                                        const RecordTable& records,
                                                                        const std::vector<std::string>& identities) {
  // The export code lives in a module loaded on demand; a load failure becomes the text returned
  // in place of resources.
  const std::variant<const CalendarExportModule*, std::string> module =
      loadModule<CalendarExportModule>(moduleFolder / DAYVANE_CALENDAR_EXPORT_MODULE_NAME);
  if (const auto* why = std::get_if<std::string>(&module))
    return QStringLiteral("the calendar export module could not be loaded: ") + QString::fromStdString(*why);
  // A fixed stamp, not the current time, is passed on every publish, so it never varies between
  // runs.
  constexpr std::chrono::sys_seconds kStamp{std::chrono::seconds{946'684'800}};  // 1 Jan 2000 00:00 UTC
  return std::get<const CalendarExportModule*>(module)->calendarResources(records, identities, kStamp);
}

QString publishing::replacedText(int replaced) {
  return replaced == 1 ? QStringLiteral("1 event changed elsewhere was replaced")
                       : QStringLiteral("%1 events changed elsewhere were replaced").arg(replaced);
}

QString publishing::notPublished(const QString& reason) { return QStringLiteral("Not published: ") + reason; }

OnlinePublisher::OnlinePublisher(CalendarServer& server, PasswordStore& passwords, const WorkingFolder& folder,
                                 PasswordPrompt* prompt, QObject* parent)
    : QObject(parent), server_(server), passwords_(passwords), folder_(folder), prompt_(prompt) {}

namespace {
// The keyring's answer: the password, or why there is none.
std::pair<std::optional<QString>, QString> fromKeyring(const PasswordAnswer& answer) {
  switch (answer.status) {
    case PasswordAnswer::Status::Done:
      return {answer.password, {}};
    case PasswordAnswer::Status::NotStored:
      return {std::nullopt, QStringLiteral("no password in the keyring: type it in Settings > Online Calendar…")};
    case PasswordAnswer::Status::NoSecretService:
      return {std::nullopt, QStringLiteral("no keyring to keep the password, and no window to ask for it in")};
    case PasswordAnswer::Status::Unavailable:
      return {std::nullopt, answer.reason};
    case PasswordAnswer::Status::Failed:
      break;
  }
  // Failed reaches here, with the keyring's own reason appended.
  return {std::nullopt, QStringLiteral("the keyring did not give the password: ") + answer.reason};
}
}  // namespace

void OnlinePublisher::keptPassword(const OnlineSettings& settings,
                                   std::function<void(std::optional<QString>, QString)> done) {
  // Unlike findPassword, this never prompts: a missing keyring is reported, not asked about.
  passwords_.read(passwordKeyOf(settings), [done = std::move(done)](PasswordAnswer answer) {
    auto [password, failure] = fromKeyring(answer);
    done(std::move(password), std::move(failure));
  });
}

void OnlinePublisher::findPassword(const OnlineSettings& settings,
                                   std::function<void(std::optional<QString>, QString)> done) {
  const PasswordKey key = passwordKeyOf(settings);
  QPointer<OnlinePublisher> self(this);
  passwords_.read(key, [self, key, done = std::move(done)](PasswordAnswer answer) {
    if (!self) return;
    // Only a missing secret service, with a prompt given, leads to asking; every other answer, a
    // stored password included, is passed on as the keyring gave it.
    if (answer.status != PasswordAnswer::Status::NoSecretService || !self->prompt_) {
      auto [password, failure] = fromKeyring(answer);
      done(std::move(password), std::move(failure));
      return;
    }
    // No keyring: asked for each time, never kept. The prompt runs a loop of its own, in which
    // another caller could come here: that one is told so, and no second prompt shows.
    if (self->asking_) {
      done(std::nullopt, QStringLiteral("the password is being asked for already"));
      return;
    }
    self->asking_ = true;
    std::optional<QString> typed = self->prompt_->askPassword(key.server, key.user);
    // The prompt's loop may have destroyed the publisher meanwhile; then done is never called.
    if (!self) return;
    self->asking_ = false;
    if (!typed) {
      done(std::nullopt, QStringLiteral("no password given"));
      return;
    }
    done(std::move(typed), {});
  });
}

void OnlinePublisher::publish(ResourcesBuilder build, std::optional<QString> password) {
  if (running_) {
    // The latest records, with a password typed for one of the publishes that waited.
    if (!password && waiting_) password = std::move(waiting_->password);
    waiting_ = Request{std::move(build), std::move(password)};
    return;
  }
  start(Request{std::move(build), std::move(password)});
}

void OnlinePublisher::start(Request request) {
  const OnlineSettings settings = readOnlineSettings(settingsFile());
  // When the settings do not publish, running_ stays false and neither statusChanged nor finished
  // is emitted.
  if (!settings.publishes()) return;
  running_ = true;
  // A build that fails ends the request at once through end, which also starts any waiting one.
  auto resources = request.build();
  if (const QString* why = std::get_if<QString>(&resources)) {
    end(false, publishing::notPublished(*why));
    return;
  }
  emit statusChanged(publishing::kPublishing);
  QPointer<OnlinePublisher> self(this);
  auto send = [self, settings, resources = std::get<std::vector<CalendarResource>>(std::move(resources))](
                  std::optional<QString> password, QString failure) mutable {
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
  };
  // A password carried by the request is used without touching the keyring.
  if (request.password)
    send(std::move(request.password), {});
  else
    findPassword(settings, std::move(send));
}

void OnlinePublisher::end(bool published, const QString& status) {
  // Cleared before the signals, so a slot that calls publish starts its request at once instead of
  // queuing it.
  running_ = false;
  emit statusChanged(status);
  emit finished(published);
  if (waiting_) {
    // Moved out and cleared before start, since start may end at once and call end again.
    Request next = std::move(*waiting_);
    waiting_.reset();
    start(std::move(next));
  }
}

}  // namespace dayvane
