// The window icon comes from pixels compiled in at build time: they must be the PNG's own, and
// the icon the program sets must show them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "app/application_identity.hpp"

namespace {

TEST(ProgramIcon, CompiledPixelsAreThePngsDecodedPixels) {
  const QImage png = QImage(QStringLiteral(DAYVANE_ICON_PNG)).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(dayvane::programIcon(), png);

  // What the window shows: the application's icon at the PNG's size, pixel for pixel (through the
  // same premultiplied pixmap either way).
  const QIcon icon = QApplication::windowIcon();
  ASSERT_EQ(icon.availableSizes(), QList<QSize>{png.size()});
  EXPECT_EQ(icon.pixmap(png.size()).toImage().convertToFormat(QImage::Format_ARGB32),
            QPixmap::fromImage(png).toImage().convertToFormat(QImage::Format_ARGB32));
}

}  // namespace
