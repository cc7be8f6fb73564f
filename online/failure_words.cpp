/*
 * Turns a failed network reply and its certificate errors into short sentences that name the host.
 */
#include "online/failure_words.hpp"

#include <QStringList>

namespace dayvane {

QString certificateWords(const QList<QSslError>& errors) {
  QStringList words;
  // Two errors that map to the same words, such as SelfSignedCertificate and
  // SelfSignedCertificateInChain, appear only once, in the order they first came.
  auto add = [&words](const QString& word) {
    if (!words.contains(word)) words << word;
  };
  for (const QSslError& error : errors) {
    switch (error.error()) {
      case QSslError::CertificateExpired:
        add(QStringLiteral("it has expired"));
        break;
      case QSslError::CertificateNotYetValid:
        add(QStringLiteral("it is not valid yet"));
        break;
      case QSslError::SelfSignedCertificate:
      case QSslError::SelfSignedCertificateInChain:
        add(QStringLiteral("it is self-signed"));
        break;
      case QSslError::UnableToGetLocalIssuerCertificate:
      case QSslError::UnableToGetIssuerCertificate:
      case QSslError::UnableToVerifyFirstCertificate:
        add(QStringLiteral("it is not signed by an authority this computer trusts"));
        break;
      case QSslError::HostNameMismatch:
        add(QStringLiteral("it was made for another host name"));
        break;
      case QSslError::CertificateRevoked:
        add(QStringLiteral("it has been revoked"));
        break;
      default:
        // An error without words of its own is described by Qt's own text for it.
        add(error.errorString());
    }
  }
  // An empty list gives an empty string.
  return words.join(QStringLiteral(", "));
}

QString networkFailureWords(QNetworkReply::NetworkError error, const QUrl& url, const QList<QSslError>& sslErrors,
                            const QString& systemText) {
  const QString host = url.host();
  switch (error) {
    case QNetworkReply::HostNotFoundError:
      return QStringLiteral("no such address: the host %1 is not found").arg(host);
    case QNetworkReply::ConnectionRefusedError:
      // Authority includes the port, so the words name exactly where nothing was listening.
      return QStringLiteral("no server answers at %1 (connection refused)").arg(url.authority());
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
      return QStringLiteral("timed out: no answer from %1").arg(host);
    case QNetworkReply::SslHandshakeFailedError:
      if (!sslErrors.isEmpty())
        return QStringLiteral("the certificate of %1 is not trusted: %2").arg(host, certificateWords(sslErrors));
      // A handshake that failed without any certificate errors being noted falls back to the
      // system's text.
      return QStringLiteral("no secure connection to %1: %2").arg(host, systemText);
    case QNetworkReply::RemoteHostClosedError:
      return QStringLiteral("%1 closed the connection").arg(host);
    default:
      // Any other error is passed on as the system's text, unchanged.
      return systemText;
  }
}

}  // namespace dayvane
