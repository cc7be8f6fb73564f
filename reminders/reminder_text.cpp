/*
 * Prepares reminder lines for a terminal and for a desktop notification. terminalLine trims
 * trailing blanks before visibleUtf8, and notificationBody decodes each line code point by code
 * point, collapsing blanks and passing every other character through visibleCharacter and
 * appendEscaped.
 */
#include "reminders/reminder_text.hpp"

#include "text/utf8.hpp"
#include "text/visible_text.hpp"

namespace dayvane {

namespace {

void appendEscaped(std::string& text, char32_t character, BodyMarkup markup) {
  if (markup == BodyMarkup::Yes) {
    switch (character) {
      case U'&': text += "&amp;"; return;
      case U'<': text += "&lt;"; return;
      case U'>': text += "&gt;"; return;
      default: break;
    }
  }
  appendUtf8(text, character);
}

}  // namespace

std::string terminalLine(std::string_view line) {
  const std::size_t end = line.find_last_not_of(' ');
  // An empty or all-blank line gives an empty string.
  if (end == std::string_view::npos) return {};
  return visibleUtf8(line.substr(0, end + 1));
}

std::string notificationSummary(std::size_t reminderCount) {
  return "Dayvane: " + std::to_string(reminderCount) + (reminderCount == 1 ? " reminder" : " reminders");
}

std::string notificationBody(const std::vector<std::string>& lines, BodyMarkup markup) {
  std::string body;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (index > 0) body += '\n';
    bool blankPending = false;
    bool started = false;
    const std::string_view line = lines[index];
    for (std::size_t at = 0; at < line.size();) {
      const CodePoint next = codePointAt(line, at);
      const char32_t character = next.character;
      at += next.length;
      if (character == U' ') {
        // A blank becomes pending only after visible text, so leading blanks vanish, and trailing
        // ones stay pending and are never written: "  a   b  " gives "a b".
        blankPending = started;
        continue;
      }
      if (blankPending) body += ' ';
      blankPending = false;
      started = true;
      appendEscaped(body, visibleCharacter(character), markup);
    }
  }
  return body;
}

}  // namespace dayvane
