#pragma once
// A loopback HTTP server that answers its requests with canned replies, in turn (the last one
// again for any further request), or not at all (a server that accepts and never answers), and
// keeps each request's head for the test to look at. A reply with "Connection: close" closes
// the connection after it.
#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace dayvane::testing {

class CannedServer {
 public:
  // No replies: every connection is accepted and left silent.
  explicit CannedServer(QList<QByteArray> replies) : replies_(std::move(replies)) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        if (replies_.isEmpty()) continue;  // kept open by the server, never answered
        auto* pending = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, [pending] { delete pending; });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, pending] {
          *pending += socket->readAll();
          // One request at a time: its head, then as many bytes as it announces.
          while (true) {
            const qsizetype headEnd = pending->indexOf("\r\n\r\n");
            if (headEnd < 0) return;
            const QByteArray head = pending->left(headEnd);
            qsizetype length = 0;
            for (const QByteArray& line : head.split('\n'))
              if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
            if (pending->size() < headEnd + 4 + length) return;
            requests << head;
            pending->remove(0, headEnd + 4 + length);
            const qsizetype turn = requests.size() - 1;
            const QByteArray& reply = replies_[std::min(turn, replies_.size() - 1)];
            socket->write(reply);
            if (reply.contains("\r\nConnection: close\r\n")) return socket->disconnectFromHost();
          }
        });
      }
    });
  }
  explicit CannedServer(QByteArray reply) : CannedServer(reply.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{reply}) {}

  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }

  QList<QByteArray> requests;  // each request's head: its request line and headers

 private:
  QList<QByteArray> replies_;
  QTcpServer server_;
};

}  // namespace dayvane::testing
