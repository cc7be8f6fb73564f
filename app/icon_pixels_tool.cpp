// Build-time tool: turns the program's icon (a PNG) into C++ source holding its pixels as
// ARGB32, so that the windows program shows the icon without decoding a PNG at every start.
// Usage: dayvane-icon-pixels ICON.png OUT.cpp
#include <QFile>
#include <QImage>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ICON.png OUT.cpp\n", argv[0]);
    return 2;
  }
  // The same conversion the icon went through when it was read at start: QImage's decoder.
  const QImage icon = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
  if (icon.isNull()) {
    std::fprintf(stderr, "%s: cannot read the icon %s\n", argv[0], argv[1]);
    return 1;
  }
  QByteArray source;
  source += "// Made at build time by dayvane-icon-pixels from ";
  source += QByteArray(argv[1]).split('/').last();
  source += ": do not edit.\n#include \"app/program_icon_pixels.hpp\"\n\nnamespace dayvane {\n\n";
  source += "const int programIconWidth = " + QByteArray::number(icon.width()) + ";\n";
  source += "const int programIconHeight = " + QByteArray::number(icon.height()) + ";\n";
  source += "alignas(4) const std::uint32_t programIconArgb[] = {";
  for (int y = 0; y < icon.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(icon.constScanLine(y));
    for (int x = 0; x < icon.width(); ++x) {
      source += (x % 8 == 0) ? "\n  " : " ";
      source += "0x" + QByteArray::number(line[x], 16).rightJustified(8, '0') + "u,";
    }
  }
  source += "\n};\n\n}  // namespace dayvane\n";
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(source) != source.size() ||
      !out.flush()) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
