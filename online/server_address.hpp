#pragma once
// Which addresses the program speaks to with the user's password, and which addresses a server
// may send it on to. The password goes only over TLS, or over plain HTTP to this computer
// itself; an address the server hands back is read against the server's own address and must
// stay on the host the user typed.
#include <QString>
#include <QUrl>
#include <optional>

namespace dayvane {

// localhost, 127.0.0.0/8 and ::1.
bool isLoopbackHost(const QString& host);

// Why `url` is not an address the password may be sent to, or nothing when it is: https, or
// http to a loopback host.
std::optional<QString> refusedForPassword(const QUrl& url);

// `href` (as a server writes it: a path, or a whole URL) read against `base`, the address the
// reply came from. Nothing when it leads to another host than `server`'s or to a scheme the
// password may not go over; `why` then says so, naming the host.
std::optional<QUrl> resolveOnServer(const QUrl& base, const QString& href, const QUrl& server, QString* why);

// A collection's address always ends with a slash, so that its members resolve beneath it.
QUrl asCollection(QUrl url);

}  // namespace dayvane
