#pragma once
// The damaged files a user might hand the program, shared by the core and start-up tables.
#include <string>
#include <vector>

namespace dayvane::testing {

// A record line in its 55 columns; `days` fills columns 48-50 and `type` column 55 as given.
inline std::string recordOf(const std::string& date, const std::string& event, const std::string& days,
                            const std::string& type) {
  std::string text = event;
  text.resize(30, ' ');
  return date + "   " + text + "   " + days + "   " + " " + type;
}

inline std::string paddedTo30(std::string text) {
  text.resize(30, ' ');
  return text;
}

inline std::string crLfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

inline const std::string kByteOrderMark = "\xEF\xBB\xBF";

// Every byte value four times over, line feeds included: five lines of binary, the first of
// them the ten bytes before the first line feed.
inline std::string binaryNoise() {
  std::string bytes;
  for (int round = 0; round < 4; ++round)
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  return bytes;
}

// Due on the tests' "today", 30 Dec 2000: six days ahead, and on the day itself.
inline const std::string kWedding = recordOf("05 Jan 1975", "Mum and Dad wedding", "014", "1");
inline const std::string kWeddingReminder =
    "  6 Days until Jan 05: " + paddedTo30("Mum and Dad wedding") + "   25 Years";
inline const std::string kService = recordOf("30 Dec 1990", "Car service", "000", "2");
inline const std::string kServiceReminder =
    "***   Today is Dec 30: " + paddedTo30("Car service") + std::string(14, ' ') + "***";

inline const std::vector<std::string> kNoReminders = {"", "", std::string(26, ' ') + "No Reminders Today"};

}  // namespace dayvane::testing
