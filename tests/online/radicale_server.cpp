/*
 * Runs a private Radicale process for the tests and speaks plain HTTP to it the way another client
 * would. The constructor writes the htpasswd file once, then tries up to five free ports through
 * startOn, which rewrites the config, starts the process and polls until it accepts connections.
 * url() and userFolder() read the port, TLS flag and temporary folder that startOn and the
 * constructor leave behind. makeCertificate produces the files a TLS server is given, and
 * httpRequest blocks in a local event loop until its reply finishes.
 */
#include "radicale_server.hpp"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace dayvane::testing {

quint16 freePort() {
  QTcpServer probe;
  // Port 0 lets the system choose a free loopback port; the probe closes on return, so the port is
  // free again but not reserved. Gives 0 when nothing could be bound.
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

bool waitUntilListening(QProcess& process, quint16 port) {
  // Bounded poll: until it accepts a connection, or has ended (the port was taken).
  const QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    // Each round gives the process 50 ms to end, then one connect attempt of up to 200 ms. The
    // deadline is checked only between rounds, so the last round may run about 250 ms past the 20
    // s.
    if (process.waitForFinished(50)) return false;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (socket.waitForConnected(200)) return true;
  }
  return false;
}

// dir_ already exists here, because members are built before the constructor's body runs.
RadicaleServer::RadicaleServer(std::optional<TlsFiles> tls) {
  tls_ = tls.has_value();
  QFile users(dir_.filePath(QStringLiteral("users")));
  // A plain htpasswd line, as `htpasswd -p` writes it; Radicale's "plain" reads it.
  if (!users.open(QIODevice::WriteOnly) || users.write((user() + QLatin1Char(':') + password() + QLatin1Char('\n')).toUtf8()) < 0) {
    failure_ = QStringLiteral("cannot write the htpasswd file");
    return;
  }
  users.close();
  // Another test may take a free port between the look and Radicale's start: a few tries.
  for (int attempt = 0; attempt < 5 && !started_; ++attempt) started_ = startOn(freePort(), tls);
}

RadicaleServer::~RadicaleServer() {
  if (process_.state() != QProcess::NotRunning) {
    process_.terminate();
    // A process that ignores terminate within 5 s is killed, then waited for again, so the
    // temporary folder is removed only after Radicale has stopped.
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
  }
}

bool RadicaleServer::startOn(quint16 port, const std::optional<TlsFiles>& tls) {
  port_ = port;
  const QString configPath = dir_.filePath(QStringLiteral("config"));
  QFile config(configPath);
  // Truncate replaces the config of an earlier, failed attempt, including its port.
  if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // The arg calls fill the markers in order: the port goes into %1, the TLS lines or nothing into
  // %2, then the htpasswd and storage paths into %3 and %4. The TLS string's own markers are
  // filled before it is inserted.
  QString text = QStringLiteral(
                     "[server]\nhosts = 127.0.0.1:%1\n%2"
                     "[auth]\ntype = htpasswd\nhtpasswd_filename = %3\nhtpasswd_encryption = plain\ndelay = 0\n"
                     "[rights]\ntype = owner_only\n"
                     "[storage]\nfilesystem_folder = %4\n"
                     "[web]\ntype = none\n"
                     "[logging]\nlevel = warning\n")
                     .arg(port)
                     .arg(tls ? QStringLiteral("ssl = True\ncertificate = %1\nkey = %2\n").arg(tls->certificate, tls->key)
                              : QString())
                     .arg(dir_.filePath(QStringLiteral("users")), dir_.filePath(QStringLiteral("storage")));
  config.write(text.toUtf8());
  config.close();
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Radicale's errors reach the test output, while its standard output is discarded.
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.start(QStringLiteral("radicale"), {QStringLiteral("--config"), configPath});
  if (!process_.waitForStarted(10000)) {
    failure_ = QStringLiteral("radicale does not start: ") + process_.errorString();
    return false;
  }
  if (waitUntilListening(process_, port)) return true;
  failure_ = QStringLiteral("radicale does not answer on port %1").arg(port);
  // The process is stopped before the next attempt, because a QProcess can start again only once
  // it is NotRunning.
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(5000);
  }
  return false;
}

QUrl RadicaleServer::url() const {
  // Over TLS the host is localhost, the name the certificate is made for. The two-string arg fills
  // %1 and %2, then the port fills %3.
  return QUrl(QStringLiteral("%1://%2:%3").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"),
                                             tls_ ? QStringLiteral("localhost") : QStringLiteral("127.0.0.1"))
                  .arg(port_));
}

std::filesystem::path RadicaleServer::userFolder() const {
  // With filesystem storage, Radicale keeps each user's collections in a folder under
  // storage/collection-root named after the user.
  return std::filesystem::path(dir_.path().toStdString()) / "storage" / "collection-root" / user().toStdString();
}

std::optional<TlsFiles> makeCertificate(const QString& folder) {
  TlsFiles files{folder + QStringLiteral("/cert.pem"), folder + QStringLiteral("/key.pem")};
  QProcess openssl;
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                 QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                 QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1"), QStringLiteral("-keyout"), files.key,
                 QStringLiteral("-out"), files.certificate});
  // Gives nothing when openssl does not end within 60 s or exits with an error.
  if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) return std::nullopt;
  return files;
}

HttpResult httpRequest(const QByteArray& method, const QUrl& url, const QString& user, const QString& password,
                       const QByteArray& body, const QByteArray& contentType) {
  QNetworkAccessManager network;
  QNetworkRequest request(url);
  // The credentials are put in the header directly, so they go with the first request and are not
  // sent only after a 401 challenge.
  request.setRawHeader("Authorization", "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64());
  if (!contentType.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  // When the 20 s transfer timeout ends the reply with an error, no status attribute is set and
  // toInt gives 0.
  request.setTransferTimeout(20000);
  QNetworkReply* reply = network.sendCustomRequest(request, method, body);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // Skipping exec when the reply has already finished keeps the loop from waiting for a finished
  // signal that has already been emitted.
  if (!reply->isFinished()) loop.exec();
  HttpResult result{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                    reply->rawHeader("ETag")};
  delete reply;
  return result;
}

}  // namespace dayvane::testing
