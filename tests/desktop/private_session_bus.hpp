#pragma once
// A session bus of the test's own (dbus-daemon with a configuration of its own, ended with the
// test), and fake desktop services on it that record what they are asked. Each fake answers from a thread of its own, so the
// code under test may block on a call from the main thread, as the program does.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QVariantMap>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QDebug>
#include <ostream>

// What a failed check shows of Qt's values.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray& bytes, std::ostream* out) { *out << '"' << bytes.toStdString() << '"'; }
inline void PrintTo(const QVariant& value, std::ostream* out) {
  QString text;
  QDebug(&text) << value;
  *out << text.toStdString();
}
inline void PrintTo(const QVariantMap& map, std::ostream* out) {
  QString text;
  QDebug(&text) << map;
  *out << text.toStdString();
}
inline void PrintTo(const QStringList& list, std::ostream* out) { *out << list.join(", ").toStdString(); }

namespace dayvane::testing {

class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  bool started() const { return !address_.isEmpty(); }
  const QString& address() const { return address_; }
  // A fresh connection of the client's, as the session bus would be.
  QDBusConnection clientConnection();

 private:
  QTemporaryDir folder_;  // the configuration and the bus's socket
  QProcess daemon_;
  QString address_;
  QStringList clientNames_;
};

// One recorded call: the method and its arguments.
struct RecordedCall {
  QString method;
  QVariantList arguments;
};

// Owns `service` on the bus and serves `object` at `path` from a thread of its own.
class FakeService {
 public:
  FakeService(const QString& busAddress, const QString& service, const QString& path, QObject* object);
  ~FakeService();
  bool registered() const { return registered_; }

 private:
  QThread thread_;
  QObject* object_;
  QString service_;
  QString path_;
  QString connectionName_;
  bool registered_ = false;
};

class CallLog {
 public:
  void add(const QString& method, const QVariantList& arguments) {
    std::lock_guard lock(mutex_);
    calls_.push_back({method, arguments});
  }
  std::vector<RecordedCall> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  QStringList methods() const {
    QStringList names;
    for (const RecordedCall& call : calls()) names << call.method;
    return names;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedCall> calls_;
};

// What the user does with a notification the fake shows, once it has answered Notify.
enum class UserDoes {
  Nothing,
  Click,    // invokes the default action, and the notification closes as a server closes it then
  Dismiss,  // closes it
};

// org.freedesktop.Notifications: announces the given capabilities and records Notify and
// CloseNotification calls; when told to hang, it never answers Notify, and with `answerAfterMs`
// it answers that late. Then the user does with the notification what `user` says.
class FakeNotificationServer : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  explicit FakeNotificationServer(QStringList capabilities, bool hang = false, int answerAfterMs = 0,
                                  UserDoes user = UserDoes::Nothing)
      : capabilities_(std::move(capabilities)), hang_(hang), answerAfterMs_(answerAfterMs), user_(user) {}
  CallLog log;

 public slots:
  QStringList GetCapabilities() { return capabilities_; }
  uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
  void CloseNotification(uint id);

 private:
  static void sendSignal(QDBusConnection connection, const QString& name, const QVariantList& arguments);

  QStringList capabilities_;
  bool hang_;
  int answerAfterMs_;
  UserDoes user_;
};

// org.freedesktop.systemd1.Manager: records the calls and, like systemd, links an enabled unit
// into the wants folder of its target; refuses the one method it is told to.
class FakeSystemdManager : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.systemd1.Manager")
 public:
  explicit FakeSystemdManager(std::filesystem::path unitFolder, QString refuse = {})
      : unitFolder_(std::move(unitFolder)), refuse_(std::move(refuse)) {}
  CallLog log;

 public slots:
  void Reload();
  bool EnableUnitFiles(const QStringList& files, bool runtime, bool force);
  void DisableUnitFiles(const QStringList& files, bool runtime);
  QDBusObjectPath StartUnit(const QString& name, const QString& mode);
  QDBusObjectPath StopUnit(const QString& name, const QString& mode);

 private:
  bool refused(const QString& method, const QVariantList& arguments);

  std::filesystem::path unitFolder_;
  QString refuse_;
};

}  // namespace dayvane::testing
