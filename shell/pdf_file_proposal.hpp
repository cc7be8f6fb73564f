#pragma once
// The PDF file the print dialog proposes when the user prints to a file. Header only: the
// printing module uses it, and it must not call into the program that loads the module.
#include <QDir>
#include <QString>
#include <algorithm>

namespace dayvane {

// The data file's name with ".pdf" for its last suffix ("events.dat" -> "events.pdf"), in
// `documentsFolder`, or in `homeFolder` when that is empty. A data file named in Windows form
// ("D:\Other\work.dat") gives its last part; a name that leaves nothing gives "dayvane.pdf".
inline QString proposedPdfFile(const QString& documentName, const QString& documentsFolder,
                               const QString& homeFolder) {
  const qsizetype slash = std::max(documentName.lastIndexOf(QLatin1Char('/')), documentName.lastIndexOf(QLatin1Char('\\')));
  QString name = documentName.mid(slash + 1);
  if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot > 0) name.truncate(dot);
  if (name.isEmpty() || name == QLatin1String(".")) name = QStringLiteral("dayvane");
  return QDir(documentsFolder.isEmpty() ? homeFolder : documentsFolder).filePath(name + QStringLiteral(".pdf"));
}

}  // namespace dayvane
