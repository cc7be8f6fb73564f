#include "services/dbus_desktop_services.hpp"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QMetaType>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <algorithm>

namespace dayvane {

namespace {

const QString kNotificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kActionInvoked = QStringLiteral("ActionInvoked");
const QString kNotificationClosed = QStringLiteral("NotificationClosed");
const QString kDefaultActionKey = QStringLiteral("default");  // the one a click on the notification invokes
const QString kSystemdService = QStringLiteral("org.freedesktop.systemd1");
const QString kSystemdPath = QStringLiteral("/org/freedesktop/systemd1");
const QString kSystemdManager = QStringLiteral("org.freedesktop.systemd1.Manager");

constexpr const char* kNoNotificationService = "no notification service answers on the session bus";
constexpr const char* kNoUserSystemd = "no user systemd on the session bus";
constexpr const char* kNoSessionBus = "no session bus (DBUS_SESSION_BUS_ADDRESS)";

// The bus's errors for "nobody there" read alike to the user, whatever the bus's wording.
bool nobodyAnswered(const QDBusMessage& reply) {
  const QString name = reply.errorName();
  return name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
         name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
         name == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
         name == QLatin1String("org.freedesktop.DBus.Error.Timeout") ||
         name == QLatin1String("org.freedesktop.DBus.Error.Disconnected") ||
         name == QLatin1String("org.freedesktop.DBus.Error.NoServer");
}

// No answer within the time: the call may well have reached a service that is slow.
bool answerTooLate(const QDBusMessage& reply) {
  const QString name = reply.errorName();
  return name == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
         name == QLatin1String("org.freedesktop.DBus.Error.Timeout");
}

ServiceFailure failureOf(const QDBusMessage& reply, const char* nobody) {
  if (nobodyAnswered(reply)) return {std::string(nobody)};
  const QString message = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
  return {message.toStdString()};
}

ServiceFailure notificationFailureOf(const QDBusMessage& reply, int timeoutMs) {
  if (answerTooLate(reply))
    return {"the notification service did not answer within " + QString::number(timeoutMs / 1000.0).toStdString() +
            " seconds"};
  return failureOf(reply, kNoNotificationService);
}


// Qt 6.4 makes QtDBus's connection manager, a static whose destructor waits at exit for the
// thread that serves the connections, before the first registration of a type creates Qt's
// registry of types. Statics go in the reverse order, so at exit the registry went first, and a
// reply that thread was still handling (an error reply is handled on after the blocked caller
// has been woken, and the caller may already be ending the program) found the types it needs
// gone: "Trying to construct an instance of an invalid type" on standard error after the
// program's own message. A type registered while the program loads creates the registry before
// any connection, so it outlives the manager.
[[maybe_unused]] const int kTypeRegistryBeforeQtDBus = qRegisterMetaType<QDBusError>();

QStringList toStringList(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << QString::fromStdString(text);
  return list;
}

}  // namespace

std::optional<NotificationAnswer> NotificationSignals::answerFor(uint id) const {
  const auto found =
      std::find_if(answers_.begin(), answers_.end(), [id](const auto& answer) { return answer.first == id; });
  if (found != answers_.end()) return found->second;
  if (serverGone_) return NotificationAnswer::Closed;  // its notifications went with it
  return std::nullopt;
}

void NotificationSignals::actionInvoked(uint id, const QString& actionKey) {
  if (actionKey == kDefaultActionKey) answers_.emplace_back(id, NotificationAnswer::Clicked);
  emit arrived();
}

void NotificationSignals::notificationClosed(uint id, uint) {
  answers_.emplace_back(id, NotificationAnswer::Closed);
  emit arrived();
}

void NotificationSignals::serverGone() {
  serverGone_ = true;
  emit arrived();
}

DBusNotifications::DBusNotifications(QDBusConnection connection, int timeoutMs)
    : connection_(std::move(connection)), timeoutMs_(timeoutMs) {}

DBusNotifications::~DBusNotifications() = default;

std::variant<std::vector<std::string>, ServiceFailure> DBusNotifications::capabilities() {
  if (!connection_.isConnected()) return ServiceFailure{kNoSessionBus};
  const QDBusMessage reply = connection_.call(
      QDBusMessage::createMethodCall(kNotificationsService, kNotificationsPath, kNotificationsService,
                                     QStringLiteral("GetCapabilities")),
      QDBus::Block, timeoutMs_);
  if (reply.type() != QDBusMessage::ReplyMessage) return notificationFailureOf(reply, timeoutMs_);
  std::vector<std::string> names;
  if (!reply.arguments().isEmpty())
    for (const QString& name : reply.arguments().first().toStringList()) names.push_back(name.toStdString());
  return names;
}

ServiceDone DBusNotifications::notify(const DesktopNotification& notification) {
  if (!connection_.isConnected()) return ServiceFailure{kNoSessionBus};
  QDBusMessage call = QDBusMessage::createMethodCall(kNotificationsService, kNotificationsPath,
                                                     kNotificationsService, QStringLiteral("Notify"));
  const QVariantMap hints{
      {QStringLiteral("desktop-entry"), QString::fromStdString(notification.desktopEntry)}};
  QStringList actions;
  if (!notification.defaultAction.empty()) {
    actions << kDefaultActionKey << QString::fromStdString(notification.defaultAction);
    // Listening before the notification is sent: a click may come before the reply is read.
    signals_ = std::make_unique<NotificationSignals>();
    connection_.connect(kNotificationsService, kNotificationsPath, kNotificationsService, kActionInvoked,
                        signals_.get(), SLOT(actionInvoked(uint, QString)));
    connection_.connect(kNotificationsService, kNotificationsPath, kNotificationsService, kNotificationClosed,
                        signals_.get(), SLOT(notificationClosed(uint, uint)));
    auto* watcher = new QDBusServiceWatcher(kNotificationsService, connection_,
                                            QDBusServiceWatcher::WatchForUnregistration, signals_.get());
    QObject::connect(watcher, &QDBusServiceWatcher::serviceUnregistered, signals_.get(),
                     &NotificationSignals::serverGone);
  }
  call << QString::fromStdString(notification.appName) << 0u  // replaces no earlier one
       << QString::fromStdString(notification.icon) << QString::fromStdString(notification.summary)
       << QString::fromStdString(notification.body) << actions << hints << 0;  // 0: never expires
  const QDBusMessage reply = connection_.call(call, QDBus::Block, timeoutMs_);
  if (reply.type() != QDBusMessage::ReplyMessage) return notificationFailureOf(reply, timeoutMs_);
  if (!reply.arguments().isEmpty()) lastId_ = reply.arguments().first().toUInt();
  return std::nullopt;
}

NotificationAnswer DBusNotifications::awaitAnswer(std::chrono::system_clock::time_point until) {
  if (!signals_ || !lastId_) return NotificationAnswer::Closed;  // nothing to wait for
  QEventLoop loop;
  QTimer nextLook;
  nextLook.setSingleShot(true);
  std::optional<NotificationAnswer> answer;
  // The timer counts while the machine is awake only: the wall clock is looked at every minute.
  const auto look = [&] {
    answer = signals_->answerFor(*lastId_);
    if (!answer && !connection_.isConnected()) answer = NotificationAnswer::Closed;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::system_clock::now());
    if (!answer && left.count() <= 0) answer = NotificationAnswer::TimeIsUp;
    if (answer) {
      loop.quit();
      return;
    }
    nextLook.start(std::min(left, std::chrono::milliseconds(std::chrono::minutes(1))));
  };
  QObject::connect(signals_.get(), &NotificationSignals::arrived, &loop, look);
  QObject::connect(&nextLook, &QTimer::timeout, &loop, look);
  look();
  if (!answer) loop.exec();
  return *answer;
}

void DBusNotifications::closeNotification() {
  if (!lastId_ || !connection_.isConnected()) return;
  // Nothing to tell when it fails: the notification is then gone already, or its server is.
  connection_.call(QDBusMessage::createMethodCall(kNotificationsService, kNotificationsPath, kNotificationsService,
                                                  QStringLiteral("CloseNotification"))
                       << *lastId_,
                   QDBus::Block, timeoutMs_);
}

DBusUserSystemd::DBusUserSystemd(QDBusConnection connection, int timeoutMs)
    : connection_(std::move(connection)), timeoutMs_(timeoutMs) {}

bool DBusUserSystemd::isRunning() {
  // The user manager owns its name while it runs; it is never started by the bus.
  return connection_.isConnected() && connection_.interface()->isServiceRegistered(kSystemdService).value();
}

ServiceDone DBusUserSystemd::call(const QString& method, const QVariantList& arguments) {
  if (!connection_.isConnected()) return ServiceFailure{kNoUserSystemd};
  QDBusMessage message = QDBusMessage::createMethodCall(kSystemdService, kSystemdPath, kSystemdManager, method);
  message.setArguments(arguments);
  const QDBusMessage reply = connection_.call(message, QDBus::Block, timeoutMs_);
  if (reply.type() != QDBusMessage::ReplyMessage) return failureOf(reply, kNoUserSystemd);
  return std::nullopt;
}

ServiceDone DBusUserSystemd::reload() { return call(QStringLiteral("Reload"), {}); }

ServiceDone DBusUserSystemd::enableUnitFiles(const std::vector<std::string>& units) {
  // Not for this boot only, and never over a link of someone else's.
  return call(QStringLiteral("EnableUnitFiles"), {toStringList(units), false, false});
}

ServiceDone DBusUserSystemd::disableUnitFiles(const std::vector<std::string>& units) {
  return call(QStringLiteral("DisableUnitFiles"), {toStringList(units), false});
}

ServiceDone DBusUserSystemd::startUnit(const std::string& unit) {
  return call(QStringLiteral("StartUnit"), {QString::fromStdString(unit), QStringLiteral("replace")});
}

ServiceDone DBusUserSystemd::stopUnit(const std::string& unit) {
  return call(QStringLiteral("StopUnit"), {QString::fromStdString(unit), QStringLiteral("replace")});
}

}  // namespace dayvane
