#include "xandikos_server.hpp"

#include "radicale_server.hpp"

namespace dayvane::testing {

XandikosServer::XandikosServer() {
  // Another test may take a free port between the look and the server's start: a few tries.
  for (int attempt = 0; attempt < 5 && !started_; ++attempt) started_ = startOn(freePort());
}

XandikosServer::~XandikosServer() {
  if (process_.state() != QProcess::NotRunning) {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
  }
}

bool XandikosServer::startOn(quint16 port) {
  port_ = port;
  process_.setStandardOutputFile(QProcess::nullDevice());
  // It logs every request on its error channel: kept in its folder, out of the test's output.
  process_.setStandardErrorFile(dir_.filePath(QStringLiteral("log")));
  process_.start(QStringLiteral("xandikos"),
                 {QStringLiteral("--directory"), dir_.filePath(QStringLiteral("storage")), QStringLiteral("--defaults"),
                  QStringLiteral("--listen-address"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                  QString::number(port)});  // --defaults: the user's calendar and address book
  if (!process_.waitForStarted(10000)) {
    failure_ = QStringLiteral("xandikos does not start: ") + process_.errorString();
    return false;
  }
  if (waitUntilListening(process_, port)) return true;
  failure_ = QStringLiteral("xandikos does not answer on port %1").arg(port);
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(5000);
  }
  return false;
}

QUrl XandikosServer::url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port_)); }

}  // namespace dayvane::testing
