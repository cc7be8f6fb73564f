#pragma once
// Printing what the main window's list shows under a two-line heading, once per copy.
#include <QString>
#include <QStringList>

#include "core/date_patterns.hpp"

namespace dayvane {

class PrintDialog;
class Printer;

// "&Print": asks for the number of copies, then prints the lines as one job, a page per copy.
// A cancelled dialog, like any failure here, ends the command without a word. The document's
// name (the data file's) names the job and the PDF file the dialog proposes.
void printListLines(const QStringList& listLines, Date today, const QString& documentName, PrintDialog& dialog,
                    Printer& printer);

// The lines of one printed copy: the heading (today with a two-digit day), then every list
// line set in by five blanks, empty ones included, its control characters shown as U+FFFD.
QStringList printedLines(const QStringList& listLines, Date today);

}  // namespace dayvane
