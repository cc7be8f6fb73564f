#pragma once
// The damaged files a user might hand the program, shared by the core and start-up tables.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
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

// Thirty characters of UTF-8 (each counted by its first byte), each taking one cell.
inline std::string paddedTo30(std::string text) {
  std::size_t characters = 0;
  for (const char byte : text) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  if (characters < 30) text.append(30 - characters, ' ');
  return text;
}

inline std::string crLfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// What stands where the program expects its file.
enum class Place {
  File,           // a file holding the given bytes
  Directory,
  NamedPipe,      // nothing ever writes to it: reading it would wait for ever
  EndlessDevice,  // a link to /dev/zero: one line of NUL bytes without end
};

inline void place(const std::filesystem::path& path, const std::string& bytes, Place kind) {
  switch (kind) {
    case Place::File: std::ofstream(path, std::ios::binary) << bytes; break;
    case Place::Directory: std::filesystem::create_directory(path); break;
    case Place::NamedPipe: ::mkfifo(path.c_str(), 0600); break;
    case Place::EndlessDevice: std::filesystem::create_symlink("/dev/zero", path); break;
  }
}

inline const std::string kByteOrderMark = "\xEF\xBB\xBF";

enum class ByteOrder { LittleEndian, BigEndian };

// Valid UTF-8 text as a Windows editor saves it in UTF-16: its byte-order mark, then two bytes
// to each character (four, as a surrogate pair, beyond U+FFFF).
inline std::string utf16(const std::string& utf8, ByteOrder order) {
  std::string bytes;
  const auto unit = [&](char32_t value) {
    const char high = static_cast<char>(value >> 8), low = static_cast<char>(value & 0xFF);
    bytes += order == ByteOrder::BigEndian ? std::string{high, low} : std::string{low, high};
  };
  unit(0xFEFF);
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t character = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) character = (character << 6) | (utf8[at + i] & 0x3F);
    at += length;
    if (character < 0x10000) {
      unit(character);
    } else {
      unit(0xD800 + ((character - 0x10000) >> 10));
      unit(0xDC00 + ((character - 0x10000) & 0x3FF));
    }
  }
  return bytes;
}

// Every byte value four times over, line feeds and carriage returns included: nine lines of
// binary (each LF and each CR ends one), the first of them the ten bytes before the first LF.
inline std::string binaryNoise() {
  std::string bytes;
  for (int round = 0; round < 4; ++round)
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  return bytes;
}

// Due on the tests' "today", 30 Dec 2000: six days ahead, and on the day itself.
inline const std::string kWedding = recordOf("05 Jan 1975", "Mum and Dad wedding", "014", "1");
inline const std::string kWeddingReminder =
    "  6 Days until Jan 05: " + paddedTo30("Mum and Dad wedding") + "   26 Years";
inline const std::string kService = recordOf("30 Dec 1990", "Car service", "000", "2");
inline const std::string kServiceReminder =
    "***   Today is Dec 30: " + paddedTo30("Car service") + std::string(14, ' ') + "***";

inline const std::vector<std::string> kNoReminders = {"", "", std::string(26, ' ') + "No Reminders Today"};

}  // namespace dayvane::testing
