#pragma once
// A failed request in words the user can act on: no such address, nothing listening, no answer
// in time, a certificate not trusted and why.
#include <QList>
#include <QNetworkReply>
#include <QSslError>
#include <QString>
#include <QUrl>

namespace dayvane {

QString networkFailureWords(QNetworkReply::NetworkError error, const QUrl& url, const QList<QSslError>& sslErrors,
                            const QString& systemText);

// What is wrong with a certificate: "it has expired", "it is self-signed", "it was made for
// another host name", ...
QString certificateWords(const QList<QSslError>& errors);

}  // namespace dayvane
