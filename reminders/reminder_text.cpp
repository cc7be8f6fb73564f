#include "reminders/reminder_text.hpp"

#include "core/cp1252.hpp"

namespace dayvane {

namespace {

void appendUtf8(std::string& text, char32_t character) {
  if (character < 0x80) {
    text += static_cast<char>(character);
  } else if (character < 0x800) {
    text += static_cast<char>(0xC0 | (character >> 6));
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else {  // Windows-1252 reaches no further than U+2122
    text += static_cast<char>(0xE0 | (character >> 12));
    text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  }
}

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
  std::string text;
  if (end == std::string_view::npos) return text;
  text.reserve(end + 1);
  for (const char32_t character : decodeCp1252(line.substr(0, end + 1))) appendUtf8(text, character);
  return text;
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
    for (const char32_t character : decodeCp1252(lines[index])) {
      if (character == U' ') {
        blankPending = started;
        continue;
      }
      if (blankPending) body += ' ';
      blankPending = false;
      started = true;
      appendEscaped(body, character, markup);
    }
  }
  return body;
}

}  // namespace dayvane
