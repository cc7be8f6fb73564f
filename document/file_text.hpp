#pragma once
// The program holds text as UTF-8; the windows show and take QStrings. This is the edge.
#include <QString>
#include <string>
#include <string_view>

namespace dayvane {

// A byte that is no valid UTF-8 (a UTF-8 file is kept as it stands) shows as U+FFFD.
QString fromFileText(std::string_view text);
std::string toFileText(const QString& text);

// A reminder or edit-view line as the screen shows it: a right-to-left name isolated so that
// it keeps the numbers beside it in their places (isolatedRightToLeft). Never for a file.
QString screenLine(std::string_view line);

// Paths are kept as the file system spells them.
QString fromPathText(const std::string& path);
std::string toPathText(const QString& path);

}  // namespace dayvane
