#include "private_session_bus.hpp"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QFile>
#include <QTimer>
#include <QUuid>

namespace dayvane::testing {

namespace {

// A D-Bus address value: bytes outside the few it takes as they are go as %XX.
QByteArray dbusAddressValue(const QString& text) {
  return text.toUtf8().toPercentEncoding("/.*", "~", '%');
}

// The bus's configuration: a session bus listening in `folder` that lets everyone do anything
// and knows no services. `dbus-daemon --session` would read the machine's session configuration,
// whose service folders let the bus start any installed notification server or systemd's name in
// place of the test's fakes.
QString busConfiguration(const QString& folder) {
  return QStringLiteral(
             "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
             "<busconfig>\n"
             "  <type>session</type>\n"
             "  <listen>unix:path=%1</listen>\n"
             "  <auth>EXTERNAL</auth>\n"
             "  <policy context=\"default\">\n"
             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
             "    <allow eavesdrop=\"true\"/>\n"
             "    <allow own=\"*\"/>\n"
             "  </policy>\n"
             "</busconfig>\n")
      .arg(QString::fromUtf8(dbusAddressValue(folder + QStringLiteral("/bus"))).toHtmlEscaped());
}

}  // namespace

PrivateSessionBus::PrivateSessionBus() {
  if (!folder_.isValid()) return;
  const QString configuration = folder_.filePath(QStringLiteral("session.conf"));
  QFile file(configuration);
  if (!file.open(QIODevice::WriteOnly) || file.write(busConfiguration(folder_.path()).toUtf8()) < 0) return;
  file.close();
  daemon_.setProgram(QStringLiteral("dbus-daemon"));
  daemon_.setArguments({QStringLiteral("--config-file=") + configuration, QStringLiteral("--nofork"),
                        QStringLiteral("--nosyslog"), QStringLiteral("--print-address=1")});
  daemon_.start();
  if (!daemon_.waitForStarted(5000)) return;
  while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
  }
  address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateSessionBus::~PrivateSessionBus() {
  for (const QString& name : clientNames_) QDBusConnection::disconnectFromBus(name);
  daemon_.kill();
  daemon_.waitForFinished(5000);
}

QDBusConnection PrivateSessionBus::clientConnection() {
  // Names are the process's: one of an earlier bus would give back that bus's connection.
  clientNames_ << QUuid::createUuid().toString();
  return QDBusConnection::connectToBus(address_, clientNames_.last());
}

FakeService::FakeService(const QString& busAddress, const QString& service, const QString& path, QObject* object)
    : object_(object), service_(service), path_(path), connectionName_(QUuid::createUuid().toString()) {
  thread_.start();
  object->moveToThread(&thread_);
  // Connected and registered from the fake's thread, so that its calls are answered there.
  QMetaObject::invokeMethod(
      object,
      [&] {
        QDBusConnection connection = QDBusConnection::connectToBus(busAddress, connectionName_);
        registered_ = connection.registerObject(path, object, QDBusConnection::ExportAllSlots) &&
                      connection.registerService(service);
      },
      Qt::BlockingQueuedConnection);
}

// Undone from the fake's thread, and the object handed back to the test's: a connection closed
// from another thread may still be tearing down in Qt's bus thread when the test destroys the
// object, and would then touch it while it is being destroyed.
FakeService::~FakeService() {
  QThread* const testThread = QThread::currentThread();
  QMetaObject::invokeMethod(
      object_,
      [&] {
        QDBusConnection connection(connectionName_);
        connection.unregisterService(service_);
        connection.unregisterObject(path_);
        QDBusConnection::disconnectFromBus(connectionName_);
        object_->moveToThread(testThread);
      },
      Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
}

uint FakeNotificationServer::Notify(const QString& appName, uint replacesId, const QString& icon,
                                    const QString& summary, const QString& body, const QStringList& actions,
                                    const QVariantMap& hints, int expireTimeout) {
  log.add(QStringLiteral("Notify"),
          {appName, replacesId, icon, summary, body, actions, hints, expireTimeout});
  if (hang_) setDelayedReply(true);  // and never answer
  if (answerAfterMs_ > 0) {
    setDelayedReply(true);
    QTimer::singleShot(answerAfterMs_, this, [connection = connection(), reply = message().createReply(7u)] {
      connection.send(reply);
    });
  }
  // After the reply, as a user's click comes after the notification is shown.
  if (user_ == UserDoes::Click)
    QTimer::singleShot(answerAfterMs_ + 10, this, [connection = connection()] {
      sendSignal(connection, QStringLiteral("ActionInvoked"), {7u, QStringLiteral("default")});
      sendSignal(connection, QStringLiteral("NotificationClosed"), {7u, 2u});  // 2: dismissed by the user
    });
  if (user_ == UserDoes::Dismiss)
    QTimer::singleShot(answerAfterMs_ + 10, this, [connection = connection()] {
      sendSignal(connection, QStringLiteral("NotificationClosed"), {7u, 2u});
    });
  return 7;
}

void FakeNotificationServer::CloseNotification(uint id) { log.add(QStringLiteral("CloseNotification"), {id}); }

void FakeNotificationServer::sendSignal(QDBusConnection connection, const QString& name,
                                        const QVariantList& arguments) {
  QDBusMessage message = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                    QStringLiteral("org.freedesktop.Notifications"), name);
  message.setArguments(arguments);
  connection.send(message);
}

bool FakeSystemdManager::refused(const QString& method, const QVariantList& arguments) {
  log.add(method, arguments);
  if (method != refuse_) return false;
  sendErrorReply(QStringLiteral("org.freedesktop.systemd1.NoSuchUnit"),
                 QStringLiteral("Unit dayvane-reminder.timer refused by the test"));
  return true;
}

void FakeSystemdManager::Reload() { refused(QStringLiteral("Reload"), {}); }

bool FakeSystemdManager::EnableUnitFiles(const QStringList& files, bool runtime, bool force) {
  if (refused(QStringLiteral("EnableUnitFiles"), {files, runtime, force})) return false;
  for (const QString& file : files) {
    const std::filesystem::path wants = unitFolder_ / "timers.target.wants";
    std::filesystem::create_directories(wants);
    std::filesystem::create_symlink(unitFolder_ / file.toStdString(), wants / file.toStdString());
  }
  return false;
}

void FakeSystemdManager::DisableUnitFiles(const QStringList& files, bool runtime) {
  if (refused(QStringLiteral("DisableUnitFiles"), {files, runtime})) return;
  for (const QString& file : files) std::filesystem::remove(unitFolder_ / "timers.target.wants" / file.toStdString());
}

QDBusObjectPath FakeSystemdManager::StartUnit(const QString& name, const QString& mode) {
  refused(QStringLiteral("StartUnit"), {name, mode});
  return QDBusObjectPath(QStringLiteral("/org/freedesktop/systemd1/job/1"));
}

QDBusObjectPath FakeSystemdManager::StopUnit(const QString& name, const QString& mode) {
  refused(QStringLiteral("StopUnit"), {name, mode});
  return QDBusObjectPath(QStringLiteral("/org/freedesktop/systemd1/job/2"));
}

}  // namespace dayvane::testing
