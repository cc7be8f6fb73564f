#pragma once
// One WebDAV request and its reply, safe on the wire: the password goes only over TLS or to
// this computer, certificates are checked against the system's store and never waved through,
// redirects are followed only on the host the user typed (https, or the same loopback host),
// and a reply is bounded in size and in time. All requests share one QNetworkAccessManager, so
// connections to the server are reused.
#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include <variant>

#include "online/calendar_server.hpp"

namespace dayvane {

struct DavRequest {
  QByteArray method;
  QUrl url;
  QByteArray body;
  QByteArray contentType;          // "" without a body
  std::optional<int> depth;        // the Depth header of a PROPFIND or REPORT
  QList<QPair<QByteArray, QByteArray>> headers;  // If-Match, If-None-Match
};

struct DavReply {
  int status = 0;
  QUrl url;          // where the reply came from, after any redirect
  QByteArray body;
  QByteArray etag;   // the ETag header, quotes kept
};

using DavAnswer = std::function<void(std::variant<DavReply, ServerFailure>)>;

class DavTransport : public QObject {
 public:
  explicit DavTransport(QObject* parent = nullptr);

  // No byte from the server for this long ends the request as timed out.
  void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
  std::chrono::milliseconds timeout() const { return timeout_; }
  void setMaxReplySize(qint64 bytes) { maxReplySize_ = bytes; }
  // Every HTTP request sent so far, redirects and look-ups included.
  int requestsSent() const { return requestsSent_; }

  // Sends `request` with the login's user and password. The answer is the reply for any HTTP
  // status but 401, which is a failure ("wrong user name or password"), as are a network
  // failure, a certificate not trusted, a time-out, a reply too large and a redirect that may
  // not be followed.
  void send(const ServerLogin& login, DavRequest request, DavAnswer done);

 private:
  void sendFrom(const ServerLogin& login, DavRequest request, int redirectsLeft, DavAnswer done);

  QNetworkAccessManager network_;
  std::chrono::milliseconds timeout_{30000};
  qint64 maxReplySize_ = 16 * 1024 * 1024;
  int requestsSent_ = 0;
};

// The server's answer in words for a status that was not what was asked for.
ServerFailure statusFailure(const DavReply& reply);

}  // namespace dayvane
