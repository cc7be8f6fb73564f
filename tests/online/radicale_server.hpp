#pragma once
// A real Radicale (Debian's radicale package) for the tests: started on a free loopback port
// with a storage folder, a config file and an htpasswd user of its own, waited for by a bounded
// poll until it accepts connections, and stopped when the object goes.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <filesystem>
#include <optional>

namespace dayvane::testing {

struct TlsFiles {
  QString certificate;
  QString key;
};

class RadicaleServer {
 public:
  // Starts it, over TLS when `tls` is given. started() says whether it came up.
  explicit RadicaleServer(std::optional<TlsFiles> tls = std::nullopt);
  ~RadicaleServer();

  bool started() const { return started_; }
  QString failure() const { return failure_; }
  QUrl url() const;  // http(s)://127.0.0.1:port or https://localhost:port
  QString user() const { return QStringLiteral("alice"); }
  QString password() const { return QStringLiteral("correct horse"); }
  // Where Radicale keeps the user's collections, one folder each.
  std::filesystem::path userFolder() const;
  std::filesystem::path folder() const { return dir_.path().toStdString(); }
  qint64 processId() const { return process_.processId(); }

 private:
  bool startOn(quint16 port, const std::optional<TlsFiles>& tls);

  QTemporaryDir dir_;
  QProcess process_;
  quint16 port_ = 0;
  bool tls_ = false;
  bool started_ = false;
  QString failure_;
};

// A loopback port nobody listens on at the moment.
quint16 freePort();

// Waits, bounded, until `process` accepts connections on the loopback `port`; false when it
// ended first (the port was taken) or never did.
bool waitUntilListening(QProcess& process, quint16 port);

// A certificate for localhost and 127.0.0.1 made with openssl into `folder`, valid or expired.
std::optional<TlsFiles> makeCertificate(const QString& folder);

// One HTTP request as another client of the server would send it (the user's own calendar
// program): runs the event loop until the reply, bounded. The status, 0 when none came.
struct HttpResult {
  int status = 0;
  QByteArray body;
  QByteArray etag;
};
HttpResult httpRequest(const QByteArray& method, const QUrl& url, const QString& user, const QString& password,
                       const QByteArray& body = {}, const QByteArray& contentType = {});

}  // namespace dayvane::testing
