#include "app/application_identity.hpp"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "app/program_icon_pixels.hpp"

namespace dayvane {

QImage programIcon() {
  // The read-only constructor: the image uses the compiled-in pixels where they lie.
  return QImage(reinterpret_cast<const uchar*>(programIconArgb), programIconWidth, programIconHeight,
                QImage::Format_ARGB32);
}

void setApplicationIdentity() {
  QApplication::setApplicationName(QStringLiteral("dayvane"));
  // No display name: Qt would append it to every window title ("Dayvane 1.0 — Dayvane"). The
  // desktop names the program from its desktop entry; message boxes take their title themselves.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.dayvane.Dayvane"));
  // The icon's pixels are compiled in: decoding the PNG cost every start before its window showed.
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(programIcon())));
  QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace dayvane
