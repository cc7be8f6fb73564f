/*
 * This file converts between the program's UTF-8 strings and QString: text goes through UTF-8,
 * paths through Qt's file-name encoding, and screen lines get right-to-left isolation before
 * conversion.
 */
#include "document/file_text.hpp"

#include <QFile>

#include "text/unicode_text.hpp"

namespace dayvane {

QString fromFileText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toFileText(const QString& text) { return text.toStdString(); }

QString screenLine(std::string_view line) { return fromFileText(isolatedRightToLeft(line)); }

QString fromPathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string toPathText(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace dayvane
