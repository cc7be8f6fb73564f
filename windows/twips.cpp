/*
 * Turns twips into pixels through the primary screen's logical DPI, and with that places widgets
 * and sizes fixed tool windows so they keep their proportions on any screen. It also sets the
 * tool-window frame, centres a window on its screen's free area, and builds fonts by family or
 * from the application's font.
 */
#include "windows/twips.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace dayvane {

namespace {
double logicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, 96 DPI stands in, so conversions still give sizes.
  return screen ? screen->logicalDotsPerInch() : 96.0;
}
}  // namespace

// Rounded to the nearest pixel: at 96 DPI, 1440 twips is 96 pixels and 20 twips is 1.33, so 1
// pixel.
int twipsToPixels(int twips) { return static_cast<int>(std::lround(twips * logicalDpi() / 1440.0)); }

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                      twipsToPixels(height));
}

void setToolWindowFrame(QWidget* window) {
  // These flags replace the window's flags, and Qt hides a shown window when they change, so set
  // them before showing.
  window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
}

void setFixedToolWindow(QWidget* window, int clientWidthTwips, int clientHeightTwips) {
  setToolWindowFrame(window);
  window->setFixedSize(twipsToPixels(clientWidthTwips), twipsToPixels(clientHeightTwips));
}

void centreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // Uses the widget's own size, without its frame, so the frame makes the window sit slightly off
  // centre.
  window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

QFont namedFont(const char* family, double points, bool bold) {
  QFont font(QString::fromLatin1(family));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QFont desktopFont(double points, bool bold) {
  QFont font;  // nothing set yet: what is left unset is inherited from the application's font
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace dayvane
