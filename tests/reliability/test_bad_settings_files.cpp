// Damaged settings files, row by row: the values the program starts with, or a failed read
// (at start-up: "Dayvane.ini not found", and the program ends).
#include <gtest/gtest.h>

#include <optional>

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
  std::string dataFilePath = "events.dat";
  Place place = Place::File;
};

std::string withTimer(const std::string& line2) { return crLfLines({"events.dat", line2, "False"}); }

const std::vector<SettingsRow> kRows = {
    {"fourLines", crLfLines({"events.dat", "30", "False", "True"}), std::nullopt},
    {"line2Missing", crLfLines({"events.dat"}), std::nullopt},
    // An empty line ends the file, so an empty line 2 is a missing one.
    {"line2Empty", withTimer(""), std::nullopt},
    {"largest16BitNumber", withTimer("32767"), 32767},
    {"oneAboveThe16BitRange", withTimer("32768"), std::nullopt},
    {"smallest16BitNumber", withTimer("-32768"), -32768},
    {"oneBelowThe16BitRange", withTimer("-32769"), std::nullopt},
    {"exponent", withTimer("1e3"), std::nullopt},
    {"blanksAround", withTimer(" 45 "), 45},
    {"fraction", withTimer("45.9"), 45},
    // Only blanks are set aside: a tab makes the line no number.
    {"tab", withTimer("\t45"), std::nullopt},
    // The file is Windows-1252: a UTF-8 byte-order mark belongs to the data file's name,
    // which then names no file, so the start-up ends at the data file instead.
    {"utf8ByteOrderMark", kByteOrderMark + withTimer("30"), 30, kByteOrderMark + "events.dat"},
    {"directory", "", std::nullopt, "", Place::Directory},
    {"namedPipe", "", std::nullopt, "", Place::NamedPipe},
};

void PrintTo(const SettingsRow& row, std::ostream* out) { *out << row.name; }

class BadSettingsFile : public ::testing::TestWithParam<SettingsRow> {};

TEST_P(BadSettingsFile, readsAsTheUserIsTold) {
  const SettingsRow& row = GetParam();
  ScratchDirectory scratch;
  const std::filesystem::path file = scratch / kSettingsFileName;
  place(file, row.bytes, row.place);

  const std::optional<SettingsRead> read = readSettings(file);
  ASSERT_EQ(read.has_value(), row.timerLength.has_value());
  if (!read) return;
  EXPECT_EQ(read->values.timerLength, *row.timerLength);
  EXPECT_EQ(read->values.dataFilePath, row.dataFilePath);
  EXPECT_EQ(read->values.flashScreen, "False");
}

INSTANTIATE_TEST_SUITE_P(Rows, BadSettingsFile, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
