#pragma once
// A real Xandikos (Debian's xandikos package) for the tests and the bench: started on a free
// loopback port with a folder of its own, a calendar home and an address book made for its one
// user, waited for by a bounded poll until it accepts connections, and stopped when the object
// goes. In this simple mode it asks for no password (the client still sends one).
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace dayvane::testing {

class XandikosServer {
 public:
  XandikosServer();
  ~XandikosServer();

  bool started() const { return started_; }
  QString failure() const { return failure_; }
  QUrl url() const;  // http://127.0.0.1:port
  QString user() const { return QStringLiteral("user"); }
  QString password() const { return QStringLiteral("unused"); }
  qint64 processId() const { return process_.processId(); }

 private:
  bool startOn(quint16 port);

  QTemporaryDir dir_;
  QProcess process_;
  quint16 port_ = 0;
  bool started_ = false;
  QString failure_;
};

}  // namespace dayvane::testing
