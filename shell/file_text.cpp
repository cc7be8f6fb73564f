#include "shell/file_text.hpp"

#include <QFile>

#include "core/cp1252.hpp"

namespace dayvane {

QString fromFileText(std::string_view bytes) {
  const std::u32string text = decodeCp1252(bytes);
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<std::string> toFileText(const QString& text) {
  const QList<uint> ucs4 = text.toUcs4();
  return encodeCp1252(std::u32string(ucs4.begin(), ucs4.end()));
}

bool fitsFileText(const QString& text) { return toFileText(text).has_value(); }

QString fromPathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string toPathText(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace dayvane
