// The data file as the program takes it in: read into the record table, turned into the
// reminder list (as a terminal and a notification get it: no control character), shown line by
// line in the edit view, and saved back into itself.
#include <cstdlib>

#include "core/cp1252.hpp"
#include "core/file_bytes.hpp"
#include "core/line_ends.hpp"
#include "core/record_line.hpp"
#include "core/record_table.hpp"
#include "core/text_patterns.hpp"
#include "core/utf16.hpp"
#include "core/utf8.hpp"
#include "fuzz/input_file.hpp"
#include "reminders/reminder_list.hpp"
#include "reminders/reminder_text.hpp"

using namespace dayvane;
using namespace std::chrono;

namespace {

// Ordinary days, a leap day, and both ends of the years a date can hold.
const Date kTodays[] = {year{2000} / 12 / 30, year{2000} / 2 / 29, year{2001} / 2 / 28,
                        year{1} / 1 / 1, year{9999} / 12 / 31};

void check(bool holds) {
  if (!holds) std::abort();
}

// A reason stands on its own line under the headline: never empty, never more than one line.
void checkReason(const std::string& reason) {
  check(!reason.empty() && reason.find_first_of("\r\n") == std::string::npos);
}

// What goes to a terminal or a notification holds no control character (C0, DEL, or C1 as
// UTF-8) but the line ends between reminders.
void checkVisible(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    check(byte == '\n' || (byte >= 0x20 && byte != 0x7F));
    check(!(byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0xA0));
  }
}

void showEditView(const RecordTable& table) {
  for (int slot = 0; slot < table.firstEmptySlot(); ++slot) {
    const RecordFields fields = parseRecordLine(table.slot(slot));
    const std::string line = buildListLine(fields.dateText, fields.eventText,
                                           signedDecimal(fields.warningDays), fields.warningType);
    decodeCp1252(line);
    // A full-width record with ordinary numbers keeps its 55 columns in the list.
    if (table.slot(slot).size() >= 44 && fields.warningDays >= 0 && fields.warningDays <= 999 &&
        fields.warningType >= 0 && fields.warningType <= 9) {
      check(line.size() == kRecordLineWidth);
    }
  }
}

std::vector<std::string> recordList(const RecordTable& table) {
  std::vector<std::string> lines;
  for (int slot = 0; slot < table.firstEmptySlot(); ++slot) lines.push_back(table.slot(slot));
  return lines;
}

std::string withCrLf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// What a read of the saved records gives. The records are saved as Windows-1252; when those
// bytes happen to form multi-byte UTF-8 ("Ã©" is C3 A9, the UTF-8 of "é"), or the first record
// starts with the three bytes of a byte-order mark ("ï»¿"), the read takes the file for UTF-8
// and converts it once more. Only then can the records read back differ from those saved.
std::vector<std::string> expectedReadBack(std::vector<std::string> saved, bool& exact) {
  const bool byteOrderMark = !saved.empty() && std::string_view(saved[0]).starts_with(kUtf8ByteOrderMark);
  if (byteOrderMark) saved[0].erase(0, kUtf8ByteOrderMark.size());
  exact = !byteOrderMark && !readsAsUtf8(saved);
  if (!exact) {
    for (std::string& line : saved) line = utf8ToCp1252(line);
  }
  // A first record that was nothing but the mark is now an empty line: the list ends there.
  if (!saved.empty() && saved[0].empty()) saved.clear();
  return saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::InputFile input("events.dat");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  RecordTable table;
  const FileResult<FileStamp> read = table.loadDataFile(input.write(data, size));
  if (!read) {
    checkReason(read.reason());
    return 0;
  }
  check(*read == stampOf(bytes));

  for (const Date today : kTodays) {
    const std::vector<std::string> lines = reminderLines(table, today);
    for (const std::string& line : lines) {
      decodeCp1252(line);
      checkVisible(terminalLine(line));
    }
    checkVisible(notificationBody(lines, BodyMarkup::Yes));
  }
  showEditView(table);

  // Saving into the file keeps what followed its first empty line, as it stood (from a UTF-16
  // file in Windows-1252, as the records are saved). Over the file it read, the save expects
  // exactly what it read.
  const std::vector<std::string> records = recordList(table);
  const bool utf16 = startsAsUtf16(bytes);
  const std::string decoded = utf16 ? utf16ToUtf8(bytes) : std::string();
  const std::string_view text = utf16 ? std::string_view(decoded)
                                : bytes.starts_with(kUtf8ByteOrderMark) ? bytes.substr(3)
                                                                        : bytes;
  const std::string_view rest = text.substr(splitBeforeEmptyLine(text, RecordTable::kSlots + 1).restAt);
  const FileResult<FileStamp> saved = table.saveDataFile(input.path(), SaveInto::FileInUse, *read);
  check(saved.ok());
  const FileResult<std::string> written = readFileBytes(input.path());
  check(written.ok() && *written == withCrLf(records) + (utf16 ? utf8ToCp1252(rest) : std::string(rest)));
  check(*saved == stampOf(*written) && fileStillMatches(input.path(), *saved));
  // Expecting what it held before, a second save finds the file changed, and writes nothing.
  if (*saved != *read) {
    const FileResult<FileStamp> refused = table.saveDataFile(input.path(), SaveInto::FileInUse, *read);
    check(!refused.ok() && refused.failure().stampFound == *saved && fileStillMatches(input.path(), *saved));
  }

  // Reading it again gives the same records (see expectedReadBack for the one exception),
  // unless the first record starts with the two bytes of a UTF-16 byte-order mark ("ÿþ"):
  // then the file is taken for UTF-16, and what it reads as is another text altogether.
  RecordTable again;
  const FileResult<FileStamp> readAgain = again.loadDataFile(input.path());
  if (startsAsUtf16(*written)) {
    if (!readAgain) checkReason(readAgain.reason());
    return 0;
  }
  check(readAgain.ok());
  bool exact = true;
  const std::vector<std::string> expected = expectedReadBack(records, exact);
  check(recordList(again) == expected);
  if (exact) {
    for (int slot = 0; slot < RecordTable::kSlots; ++slot) check(again.slot(slot) == table.slot(slot));
  }
  return 0;
}
