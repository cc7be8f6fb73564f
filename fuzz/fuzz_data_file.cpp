// The data file as the program takes it in: read into the record table, turned into the
// reminder list (as a terminal and a notification get it: no control character), shown line by
// line in the edit view, and saved back into itself.
#include <cstdlib>

#include "storage/file_bytes.hpp"
#include "text/line_ends.hpp"
#include "core/record_line.hpp"
#include "core/record_table.hpp"
#include "text/text_form.hpp"
#include "core/text_patterns.hpp"
#include "text/unicode_text.hpp"
#include "fuzz/check.hpp"
#include "fuzz/input_file.hpp"
#include "reminders/reminder_list.hpp"
#include "reminders/reminder_text.hpp"

using namespace dayvane;
using fuzzing::check;
using namespace std::chrono;

namespace {

// Ordinary days, a leap day, and both ends of the years a date can hold.
const Date kTodays[] = {year{2000} / 12 / 30, year{2000} / 2 / 29, year{2001} / 2 / 28,
                        year{1} / 1 / 1, year{9999} / 12 / 31};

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
    isolatedRightToLeft(line);
    // A full-width record with ordinary numbers keeps its 55 columns in the list when its
    // text takes one cell a character.
    if (characterCount(table.slot(slot)) >= 44 && fields.warningDays >= 0 && fields.warningDays <= 999 &&
        fields.warningType >= 0 && fields.warningType <= 9 && displayCells(fields.eventText) == 30 &&
        characterCount(fields.eventText) == 30) {
      check(characterCount(line) == kRecordLineWidth);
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
    for (const std::string& line : lines) checkVisible(terminalLine(line));
    checkVisible(notificationBody(lines, BodyMarkup::Yes));
  }
  showEditView(table);

  // Saving into the file keeps what followed its first empty line, as it stood, and the file's
  // form: nothing new came in. Over the file it read, the save expects exactly what it read.
  const std::vector<std::string> records = recordList(table);
  const DecodedText file = decodeText(bytes);
  check(table.form() == file.form);
  const std::string_view text = file.text;
  const std::string_view rest = text.substr(splitBeforeEmptyLine(text, RecordTable::kSlots + 1).restAt);
  const FileResult<FileStamp> saved = table.saveDataFile(input.path(), SaveInto::FileInUse, *read);
  check(saved.ok() && table.form() == file.form);
  const FileResult<std::string> written = readFileBytes(input.path());
  check(written.ok() && *written == encodeText(withCrLf(records) + std::string(rest), file.form));
  check(*saved == stampOf(*written) && fileStillMatches(input.path(), *saved));
  // Expecting what it held before, a second save finds the file changed, and writes nothing.
  if (*saved != *read) {
    const FileResult<FileStamp> refused = table.saveDataFile(input.path(), SaveInto::FileInUse, *read);
    check(!refused.ok() && refused.failure().stampFound == *saved && fileStillMatches(input.path(), *saved));
  }

  // Reading it again gives the same records in the same form.
  RecordTable again;
  const FileResult<FileStamp> readAgain = again.loadDataFile(input.path());
  check(readAgain.ok() && again.form() == file.form);
  for (int slot = 0; slot < RecordTable::kSlots; ++slot) check(again.slot(slot) == table.slot(slot));
  return 0;
}
