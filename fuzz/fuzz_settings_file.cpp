// The settings file: read it, and what was read, written as a new settings file, reads again the
// same; a settings command changes its own line and keeps every other byte.
#include <cstdlib>

#include "storage/file_bytes.hpp"
#include "text/line_ends.hpp"
#include "core/settings.hpp"
#include "core/settings_file.hpp"
#include "text/utf16.hpp"
#include "text/utf8.hpp"
#include "fuzz/check.hpp"
#include "fuzz/input_file.hpp"

using namespace dayvane;
using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::InputFile input("dayvane.ini");
  const FileResult<SettingsRead> read = loadSettings(input.write(data, size));
  if (!read) {
    // A reason stands on its own line under the headline.
    check(!read.reason().empty() && read.reason().find_first_of("\r\n") == std::string::npos);
    return 0;
  }

  // The countdown's command: the bytes of line 2 become "45", and nothing else changes.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!bytes.starts_with(kUtf16LittleEndianMark) && !bytes.starts_with(kUtf16BigEndianMark)) {
    Settings settings(input.write(data, size));
    check(settings.setTimerLength(45).ok());
    const LinesBeforeEmptyLine split = splitBeforeEmptyLine(bytes, 3);
    const std::size_t line2 = split.startsAt.at(1);
    const std::string expected = std::string(bytes.substr(0, line2)) + "45" +
                                 std::string(bytes.substr(line2 + split.lines.at(1).size()));
    const FileResult<std::string> after = readFileBytes(input.path());
    check(after.ok() && *after == expected);
  }

  // Written back in the form it was read in, the values read the same again.
  static const fuzzing::InputFile output("dayvane-written.ini");
  std::filesystem::remove(output.path());
  check(createSettingsFile(output.path(), read->values).ok());
  const FileResult<SettingsRead> again = loadSettings(output.path());
  check(again.ok() && again->values.form == read->values.form);
  check(again->values.timerLength == read->values.timerLength);
  check(again->values.dataFilePath == read->values.dataFilePath);
  check(again->values.flashScreen == read->values.flashScreen);
  return 0;
}
