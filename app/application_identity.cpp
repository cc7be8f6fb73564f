#include "app/application_identity.hpp"

#include <QApplication>
#include <QIcon>

namespace dayvane {

void setApplicationIdentity() {
  QApplication::setApplicationName(QStringLiteral("dayvane"));
  QApplication::setApplicationDisplayName(QStringLiteral("Dayvane"));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.dayvane.Dayvane"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/dayvane/dayvane.png")));
  QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace dayvane
