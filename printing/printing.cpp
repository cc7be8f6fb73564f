/*
 * Builds the printed copy of the list lines, a heading followed by the indented lines, and sends
 * it to a Printer once per copy, after the dialog has supplied the count.
 */
#include "printing/printing.hpp"

#include "text/visible_text.hpp"
#include "services/outside.hpp"

namespace dayvane {

namespace {
// A control character is one QChar; the halves of a surrogate pair are none, and pass as they are.
QString visible(QString line) {
  // Each UTF-16 unit is replaced on its own.
  for (QChar& character : line) character = QChar(static_cast<char16_t>(visibleCharacter(character.unicode())));
  return line;
}
}  // namespace

QStringList printedLines(const QStringList& listLines, Date today) {
  QStringList lines{QString(),
                    QString(20, QLatin1Char(' ')) + QStringLiteral("Tessrik Dayvane 1.0"),
                    QString(),
                    QString(25, QLatin1Char(' ')) + QStringLiteral("Today is ") +
                        QString::fromStdString(formatDdMmmYyyy(today)),
                    QString(),
                    QString()};
  // Empty lines are kept, so each one prints as five blanks.
  for (const QString& line : listLines) lines << QString(5, QLatin1Char(' ')) + visible(line);
  return lines;
}

void printListLines(const QStringList& listLines, Date today, const QString& documentName, PrintDialog& dialog,
                    Printer& printer) {
  const std::optional<int> copies = dialog.askCopies(documentName);
  // Zero or negative copies print nothing, just like a cancelled dialog.
  if (!copies || *copies < 1) return;
  const QStringList lines = printedLines(listLines, today);
  // One job, a page per copy.
  for (int copy = 1; copy <= *copies; ++copy) {
    printer.setOrigin(8, 5);
    printer.setFont(QStringLiteral("Courier New"), 12);
    for (const QString& line : lines) printer.printLine(line);
    if (copy == *copies)
      printer.endDocument();
    else
      printer.newPage();
  }
}

}  // namespace dayvane
