#include "online/dav_transport.hpp"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

#include "online/failure_words.hpp"
#include "online/server_address.hpp"

namespace dayvane {
namespace {

bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// What one reply went through before it finished.
struct ReplyWatch {
  QList<QSslError> sslErrors;
  bool tooLarge = false;
};

}  // namespace

DavTransport::DavTransport(QObject* parent) : QObject(parent), network_(this) {
  // Connections are kept open and reused between requests; nothing is cached on disk.
  network_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void DavTransport::send(const ServerLogin& login, DavRequest request, DavAnswer done) {
  sendFrom(login, std::move(request), 5, std::move(done));
}

void DavTransport::sendFrom(const ServerLogin& login, DavRequest request, int redirectsLeft, DavAnswer done) {
  if (auto refused = refusedForPassword(request.url)) return done(ServerFailure{*refused});
  // The password goes in the header below only: a user name and password typed into the
  // address are never sent, shown or kept.
  request.url.setUserInfo(QString());

  QNetworkRequest http(request.url);
  // Redirects are followed below, by hand, so that each target is checked and the method and
  // body go along unchanged.
  http.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  http.setTransferTimeout(static_cast<int>(timeout_.count()));
  const QByteArray credentials = (login.user + QLatin1Char(':') + login.password).toUtf8().toBase64();
  http.setRawHeader("Authorization", "Basic " + credentials);
  http.setRawHeader("User-Agent", "Dayvane");
  if (!request.contentType.isEmpty()) http.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
  if (request.depth) http.setRawHeader("Depth", QByteArray::number(*request.depth));
  for (const auto& [name, value] : request.headers) http.setRawHeader(name, value);

  ++requestsSent_;
  QNetworkReply* reply = request.body.isEmpty() && request.method != "PUT"
                             ? network_.sendCustomRequest(http, request.method)
                             : network_.sendCustomRequest(http, request.method, request.body);
  auto watch = std::make_shared<ReplyWatch>();
  // Certificate errors are only noted, for the words of the failure: never ignored.
  connect(reply, &QNetworkReply::sslErrors, reply, [watch](const QList<QSslError>& errors) { watch->sslErrors = errors; });
  const qint64 maxSize = maxReplySize_;
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply, watch, maxSize](qint64 received, qint64 total) {
    if (received > maxSize || total > maxSize) {
      watch->tooLarge = true;
      reply->abort();
    }
  });
  connect(reply, &QNetworkReply::finished, this,
          [this, reply, watch, login, request = std::move(request), redirectsLeft, done = std::move(done)]() mutable {
            reply->deleteLater();
            const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            const QUrl url = reply->url();
            const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
            if (watch->tooLarge || (announced.isValid() && announced.toLongLong() > maxReplySize_))
              return done(ServerFailure{QStringLiteral("the reply from %1 is larger than %2 MB, which Dayvane does not read")
                                            .arg(url.host())
                                            .arg(maxReplySize_ / (1024 * 1024))});
            const auto error = reply->error();
            if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
              return done(ServerFailure{QStringLiteral("timed out: no answer from %1 within %2 seconds")
                                            .arg(url.host())
                                            .arg(timeout_.count() / 1000.0)});
            // A failure of the connection (below the proxy errors' numbers) counts even after
            // a status line came: the reply is not whole.
            const bool connectionFailed = error != QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError;
            if (connectionFailed || !statusAttribute.isValid())
              return done(ServerFailure{networkFailureWords(error, url, watch->sslErrors, reply->errorString())});
            DavReply answer{statusAttribute.toInt(), url, reply->readAll(), reply->rawHeader("ETag")};
            // Qt does not always report a connection closed before the length announced.
            if (announced.isValid() && !reply->hasRawHeader("Content-Encoding") && answer.body.size() < announced.toLongLong())
              return done(ServerFailure{networkFailureWords(QNetworkReply::RemoteHostClosedError, url, {}, {})});
            if (answer.status == 401) return done(ServerFailure{QStringLiteral("wrong user name or password")});
            if (isRedirect(answer.status) && reply->hasRawHeader("Location")) {
              if (redirectsLeft == 0) return done(ServerFailure{QStringLiteral("%1 sends its requests round in circles").arg(url.host())});
              QString why;
              const auto target = resolveOnServer(url, QString::fromUtf8(reply->rawHeader("Location")), login.server, &why);
              if (!target) return done(ServerFailure{why});
              request.url = *target;
              return sendFrom(login, std::move(request), redirectsLeft - 1, std::move(done));
            }
            done(std::move(answer));
          });
}

ServerFailure statusFailure(const DavReply& reply) {
  switch (reply.status) {
    case 404:
      return {QStringLiteral("no such address: %1").arg(reply.url.toString(QUrl::RemoveUserInfo))};
    case 403:
      return {QStringLiteral("the server refuses this (403 Forbidden): %1").arg(reply.url.toString(QUrl::RemoveUserInfo))};
    default: {
      QString reason = QString::fromUtf8(reply.body.left(200)).simplified();
      if (reply.body.startsWith('<')) reason.clear();  // markup says nothing to a user
      return {QStringLiteral("the server answered %1%2").arg(reply.status).arg(reason.isEmpty() ? QString() : QStringLiteral(": ") + reason)};
    }
  }
}

}  // namespace dayvane
