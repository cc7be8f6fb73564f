#include "shell/file_text.hpp"

#include <QFile>

#include "core/cp1252.hpp"

namespace dayvane {

QString fromFileText(std::string_view bytes) {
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

bool fitsFileText(const QString& text) { return toFileText(text).has_value(); }

QString fromPathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string toPathText(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace dayvane
