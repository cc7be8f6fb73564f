// Damaged and unusual settings files, row by row: the values the program starts with, or a
// failed read and its reason (at start-up: "Dayvane.ini not found", and the program ends).
#include <gtest/gtest.h>

#include <optional>

#include "storage/file_bytes.hpp"
#include "core/settings_file.hpp"
#include "tests/core/test_files.hpp"
#include "tests/reliability/bad_files.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

struct SettingsRow {
  const char* name;
  std::string bytes;
  std::optional<std::int16_t> timerLength;  // nothing: the read fails
  std::string dataFilePathOrReason = "events.dat";  // the reason when the read fails
  Place place = Place::File;
};

std::string withTimer(const std::string& line2) { return crLfLines({"events.dat", line2, "False"}); }

const std::vector<SettingsRow> kRows = {
    {"fourLines", crLfLines({"events.dat", "30", "False", "True"}), std::nullopt, "more than three lines"},
    {"emptyFile", "", std::nullopt, "the file is empty"},
    // An empty line 1 is what is wrong, though it also hides the lines after it.
    {"line1Empty", crLfLines({"", "30", "False"}), std::nullopt, "line 1 is empty"},
    {"line2Missing", crLfLines({"events.dat"}), std::nullopt, "line 2 is missing"},
    // An empty line ends the file, so an empty line 2 is a missing one.
    {"line2Empty", withTimer(""), std::nullopt, "line 2 is missing"},
    {"largest16BitNumber", withTimer("32767"), 32767},
    {"oneAboveThe16BitRange", withTimer("32768"), std::nullopt, "line 2 is not between -32768 and 32767"},
    {"smallest16BitNumber", withTimer("-32768"), -32768},
    {"oneBelowThe16BitRange", withTimer("-32769"), std::nullopt, "line 2 is not between -32768 and 32767"},
    {"exponent", withTimer("1e3"), std::nullopt, "line 2 is not a number"},
    {"blanksAround", withTimer(" 45 "), 45},
    {"fraction", withTimer("45.9"), 45},
    // Only blanks are set aside: a tab makes the line no number.
    {"tab", withTimer("\t45"), std::nullopt, "line 2 is not a number"},
    // A byte-order mark says the file is UTF-8: it is no part of the data file's name.
    {"utf8ByteOrderMark", kByteOrderMark + withTimer("30"), 30},
    // The data file's name in any script, as the file system spells it (UTF-8), whatever form
    // the settings file is in.
    {"utf16LittleEndian", utf16(withTimer("30"), ByteOrder::LittleEndian), 30},
    {"utf16BigEndianDataFileName", utf16(crLfLines({"\xC3\x89v\xC3\xA8nements \xE6\x97\xA5.dat", "45", "False"}),
                                         ByteOrder::BigEndian), 45, "Évènements 日.dat"},
    {"utf8DataFileName", crLfLines({"\xC3\x89v\xC3\xA9nements.dat", "30", "False"}), 30, "Événements.dat"},
    {"cyrillicDataFileName", crLfLines({"Документы/события.dat", "30", "False"}), 30, "Документы/события.dat"},
    {"windows1252DataFileName", crLfLines({"\xC9v\xE9nements.dat", "30", "False"}), 30, "Événements.dat"},
    // Line ends of other systems and tools.
    {"bareCr", "events.dat\r60\rFalse\r", 60},
    {"crCrLf", "events.dat\r\r\n60\r\r\nFalse\r\r\n", 60},
    {"largerThan16MiB", withTimer("30") + std::string(kFileSizeLimit, ' '), std::nullopt, "larger than 16 MiB"},
    {"directory", "", std::nullopt, "not a regular file", Place::Directory},
    {"namedPipe", "", std::nullopt, "not a regular file", Place::NamedPipe},
    {"endlessDevice", "", std::nullopt, "not a regular file", Place::EndlessDevice},
};

void PrintTo(const SettingsRow& row, std::ostream* out) { *out << row.name; }

class BadSettingsFile : public ::testing::TestWithParam<SettingsRow> {};

TEST_P(BadSettingsFile, readsAsTheUserIsTold) {
  const SettingsRow& row = GetParam();
  ScratchDirectory scratch;
  const std::filesystem::path file = scratch / kSettingsFileName;
  place(file, row.bytes, row.place);

  const FileResult<SettingsRead> read = loadSettings(file);
  ASSERT_EQ(read.ok(), row.timerLength.has_value()) << (read ? "" : read.reason());
  if (!read) {
    EXPECT_EQ(read.reason(), row.dataFilePathOrReason);
    return;
  }
  EXPECT_EQ(read->values.timerLength, *row.timerLength);
  EXPECT_EQ(read->values.dataFilePath, row.dataFilePathOrReason);
  EXPECT_EQ(read->values.flashScreen, "False");
}

INSTANTIATE_TEST_SUITE_P(Rows, BadSettingsFile, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
