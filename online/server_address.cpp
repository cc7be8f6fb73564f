/*
 * Decides whether the password may go to an address: https anywhere, plain http only to a loopback
 * host. resolveOnServer reads a server's href against the reply's address. It first rejects a
 * result on another host, then runs the password rule, so a redirect cannot carry the login
 * elsewhere. asCollection adds the trailing slash that member names resolve under.
 */
#include "online/server_address.hpp"

#include <QHostAddress>

namespace dayvane {

bool isLoopbackHost(const QString& host) {
  // Only the name localhost is matched. Other names are not looked up, because QHostAddress parses
  // literal addresses only and leaves a host name null.
  if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

std::optional<QString> refusedForPassword(const QUrl& url) {
  // RemoveUserInfo keeps any user name and password in the URL out of the message.
  if (!url.isValid() || url.host().isEmpty()) return QStringLiteral("not a server address: %1").arg(url.toString(QUrl::RemoveUserInfo));
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return std::nullopt;
  if (scheme == QLatin1String("http") && isLoopbackHost(url.host())) return std::nullopt;
  if (scheme == QLatin1String("http"))
    return QStringLiteral("the password is sent only over https (plain http only to this computer): use https://%1")
        .arg(url.host());
  return QStringLiteral("not an https:// address: %1").arg(url.toString(QUrl::RemoveUserInfo));
}

std::optional<QUrl> resolveOnServer(const QUrl& base, const QString& href, const QUrl& server, QString* why) {
  // A whole URL in `href` replaces the base, while a path keeps the base's scheme and host. Both
  // then go through the same checks.
  const QUrl resolved = base.resolved(QUrl(href.trimmed()));
  if (resolved.host().compare(server.host(), Qt::CaseInsensitive) != 0) {
    if (why) *why = QStringLiteral("the server points to another host, %1, which Dayvane does not follow").arg(resolved.host());
    return std::nullopt;
  }
  if (auto refused = refusedForPassword(resolved)) {
    if (why) *why = QStringLiteral("the server points to %1: %2").arg(resolved.toString(QUrl::RemoveUserInfo), *refused);
    return std::nullopt;
  }
  return resolved;
}

QUrl asCollection(QUrl url) {
  QString path = url.path(QUrl::FullyEncoded);
  // The path is taken encoded and set back in StrictMode, so /cal%20x becomes /cal%20x/ with its
  // escapes untouched.
  if (!path.endsWith(QLatin1Char('/'))) url.setPath(path + QLatin1Char('/'), QUrl::StrictMode);
  return url;
}

}  // namespace dayvane
