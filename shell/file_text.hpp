#pragma once
// Record texts are Windows-1252 bytes; the windows show and take Unicode. This is the edge.
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace dayvane {

QString fromFileText(std::string_view bytes);
// Nothing when a character cannot be held by the data file.
std::optional<std::string> toFileText(const QString& text);

// Paths are kept as the file system spells them.
QString fromPathText(const std::string& path);
std::string toPathText(const QString& path);

}  // namespace dayvane
