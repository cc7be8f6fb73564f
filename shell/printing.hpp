#pragma once
// Printing the main window's list under a two-line heading, once per copy.
#include <QStringList>

#include "core/date_patterns.hpp"

namespace dayvane {

class RunningProgram;

void PrintInfo(RunningProgram& program);  // "&Print"

// The lines of one printed copy: the heading (today with a two-digit day), then every list
// line set in by five blanks, empty ones included.
QStringList printedLines(const QStringList& listLines, Date today);

}  // namespace dayvane
