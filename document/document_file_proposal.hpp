#pragma once
// The file a dialog proposes when the user prints the list to a PDF file or exports the
// calendar: named after the data file, in the documents folder where people look for what they
// made. Header only: the printing module uses it, and it must not call into the program that
// loads the module.
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <algorithm>

namespace dayvane {

// The data file's name with `suffix` for its last one ("events.dat" -> "events.pdf"), in
// `documentsFolder`, or in `homeFolder` when that is empty. A data file named in Windows form
// ("D:\Other\work.dat") gives its last part; a name that leaves nothing gives "dayvane".
inline QString proposedFileFor(const QString& documentName, const QString& suffix, const QString& documentsFolder,
                               const QString& homeFolder) {
  const qsizetype slash = std::max(documentName.lastIndexOf(QLatin1Char('/')), documentName.lastIndexOf(QLatin1Char('\\')));
  QString name = documentName.mid(slash + 1);
  if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot > 0) name.truncate(dot);
  if (name.isEmpty() || name == QLatin1String(".")) name = QStringLiteral("dayvane");
  return QDir(documentsFolder.isEmpty() ? homeFolder : documentsFolder).filePath(name + suffix);
}

inline QString proposedPdfFile(const QString& documentName, const QString& documentsFolder,
                               const QString& homeFolder) {
  return proposedFileFor(documentName, QStringLiteral(".pdf"), documentsFolder, homeFolder);
}

// The user's documents folder (XDG_DOCUMENTS_DIR) when it exists; empty otherwise.
inline QString existingDocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QString();
}

}  // namespace dayvane
