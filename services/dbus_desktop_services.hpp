#pragma once
// The notification server and the user's systemd manager over D-Bus, with QtDBus.
#include <QDBusConnection>
#include <QObject>
#include <memory>
#include <optional>

#include "services/desktop_services.hpp"

namespace dayvane {

// How long a call waits for its answer: a service that is being started on demand by the bus
// takes a moment, one that hangs must not hold up a start or a timer's run.
inline constexpr int kServiceTimeoutMs = 5000;
// A notification server may take a while to show a notification and answer (a desktop still
// starting at login, a busy machine): it is given as long as D-Bus gives any call by default.
inline constexpr int kNotificationTimeoutMs = 25000;

// The server's signals about notifications, as they arrive: the first answer for each id.
class NotificationSignals final : public QObject {
  Q_OBJECT
 public:
  std::optional<NotificationAnswer> answerFor(uint id) const;
 signals:
  void arrived();
 public slots:
  void actionInvoked(uint id, const QString& actionKey);
  void notificationClosed(uint id, uint reason);
  void serverGone();

 private:
  std::vector<std::pair<uint, NotificationAnswer>> answers_;
  bool serverGone_ = false;
};

// org.freedesktop.Notifications. A server that is there but has not answered within the time
// is said to be so, not to be missing.
class DBusNotifications final : public NotificationService {
 public:
  explicit DBusNotifications(QDBusConnection connection, int timeoutMs = kNotificationTimeoutMs);
  ~DBusNotifications() override;
  std::variant<std::vector<std::string>, ServiceFailure> capabilities() override;
  ServiceDone notify(const DesktopNotification& notification) override;
  NotificationAnswer awaitAnswer(std::chrono::system_clock::time_point until) override;
  void closeNotification() override;

 private:
  QDBusConnection connection_;
  int timeoutMs_;
  std::optional<uint> lastId_;
  std::unique_ptr<NotificationSignals> signals_;  // listening from before the notification is sent
};

// org.freedesktop.systemd1, the user's manager, which owns that name on the session bus.
class DBusUserSystemd final : public UserSystemd {
 public:
  explicit DBusUserSystemd(QDBusConnection connection, int timeoutMs = kServiceTimeoutMs);
  bool isRunning() override;
  ServiceDone reload() override;
  ServiceDone enableUnitFiles(const std::vector<std::string>& units) override;
  ServiceDone disableUnitFiles(const std::vector<std::string>& units) override;
  ServiceDone startUnit(const std::string& unit) override;
  ServiceDone stopUnit(const std::string& unit) override;

 private:
  ServiceDone call(const QString& method, const QVariantList& arguments);

  QDBusConnection connection_;
  int timeoutMs_;
};

// The user's systemd on the session bus, connected at its first use: a window's start never
// waits for the bus, and most runs never ask.
class SessionBusUserSystemd final : public UserSystemd {
 public:
  bool isRunning() override { return systemd().isRunning(); }
  ServiceDone reload() override { return systemd().reload(); }
  ServiceDone enableUnitFiles(const std::vector<std::string>& units) override {
    return systemd().enableUnitFiles(units);
  }
  ServiceDone disableUnitFiles(const std::vector<std::string>& units) override {
    return systemd().disableUnitFiles(units);
  }
  ServiceDone startUnit(const std::string& unit) override { return systemd().startUnit(unit); }
  ServiceDone stopUnit(const std::string& unit) override { return systemd().stopUnit(unit); }

 private:
  DBusUserSystemd& systemd() {
    if (!systemd_) systemd_.emplace(QDBusConnection::sessionBus());
    return *systemd_;
  }
  std::optional<DBusUserSystemd> systemd_;
};

}  // namespace dayvane
