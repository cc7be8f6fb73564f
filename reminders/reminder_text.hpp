#pragma once
// The day's reminder lines outside the window: printed in a terminal, or sent as one desktop
// notification. The lines come in UTF-8, as the program holds all text, and leave as UTF-8
// with every control character shown as U+FFFD (text/visible_text.hpp): an event's text
// may send no escape sequence to a terminal and cut no notification short.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dayvane {

// The line as UTF-8, without the blanks that pad it at the end.
std::string terminalLine(std::string_view line);

// "Dayvane: 1 reminder", "Dayvane: 3 reminders".
std::string notificationSummary(std::size_t reminderCount);

// Whether the notification server reads the body as markup (it announces "body-markup").
enum class BodyMarkup { No, Yes };

// The lines, one per line, in UTF-8: blanks at either end dropped and each run of blanks
// inside shown as one. With markup, "&", "<" and ">" are escaped so that no event text can
// become markup.
std::string notificationBody(const std::vector<std::string>& lines, BodyMarkup markup);

}  // namespace dayvane
