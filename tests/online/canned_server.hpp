#pragma once
// A loopback HTTP server that gives every request the same canned reply, or none at all (a
// server that accepts and then never answers).
#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace dayvane::testing {

class CannedServer {
 public:
  // An empty reply: the connection is accepted and left silent.
  explicit CannedServer(QByteArray reply) : reply_(std::move(reply)) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        if (reply_.isEmpty()) continue;  // kept open by the server, never answered
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          request_ += socket->readAll();
          if (request_.contains("\r\n\r\n")) {
            socket->write(reply_);
            socket->disconnectFromHost();
          }
        });
      }
    });
  }
  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }

 private:
  QByteArray reply_;
  QByteArray request_;
  QTcpServer server_;
};

}  // namespace dayvane::testing
