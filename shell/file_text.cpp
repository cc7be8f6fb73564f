#include "shell/file_text.hpp"

#include <QFile>

#include "core/cp1252.hpp"

namespace dayvane {

QString fromFileText(std::string_view bytes) {
  // Outside 80-9F Windows-1252 is Latin-1, which Qt converts many bytes at a time: the common
  // case of every list line. The test has no early exit, so the compiler can vectorise it.
  unsigned highControls = 0;
  for (const char byte : bytes) highControls |= static_cast<unsigned char>(byte) - 0x80u < 0x20u;
  if (highControls == 0) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // Every Windows-1252 character lies in the Basic Multilingual Plane: one QChar per byte.
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char byte : bytes) *out++ = QChar(static_cast<char16_t>(cp1252ToUnicode(static_cast<unsigned char>(byte))));
  return text;
}

std::optional<std::string> toFileText(const QString& text) {
  const QList<uint> ucs4 = text.toUcs4();
  return encodeCp1252(std::u32string(ucs4.begin(), ucs4.end()));
}

QString fromPathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string toPathText(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace dayvane
