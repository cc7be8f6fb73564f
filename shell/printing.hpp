#pragma once
// Printing the main window's list under a two-line heading, once per copy.
#include <QStringList>

#include "core/date_patterns.hpp"

namespace dayvane {

class Program;

void PrintInfo(Program& program);  // "&Print"

}  // namespace dayvane
