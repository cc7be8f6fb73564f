#include "app/application_identity.hpp"

#include <QApplication>
#include <QIcon>

namespace dayvane {

void setApplicationIdentity() {
  QApplication::setApplicationName(QStringLiteral("dayvane"));
  // No display name: Qt would append it to every window title ("Dayvane 1.0 — Dayvane"). The
  // desktop names the program from its desktop entry; message boxes take their title themselves.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.dayvane.Dayvane"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/dayvane/dayvane.png")));
  QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace dayvane
