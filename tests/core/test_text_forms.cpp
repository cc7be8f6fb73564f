// A data file keeps its form: read, edited and saved, every byte of it that the edit did not
// touch stays as it was, whichever form it was written in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/record_table.hpp"
#include "tests/core/test_files.hpp"

namespace dayvane {
namespace {

using testing::readBytes;
using testing::ScratchDirectory;
using testing::writeBytes;

// UTF-16 bytes of UTF-16 text, built here by hand so the test does not lean on the encoder it checks.
std::string utf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// Every byte Windows-1252 has, the five it leaves undefined among them; no line end.
std::string everyCp1252Byte() {
  std::string bytes;
  for (int value = 1; value < 256; ++value)
    if (value != '\r' && value != '\n') bytes += static_cast<char>(value);
  return bytes + '\0';
}

struct FormCase {
  const char* title;
  std::string before;   // the file as found
  std::string after;    // after the second record is deleted and the list saved
  TextForm form;
  std::string firstRecordShown;  // the first record as the program holds it (UTF-8)
};

const std::string kKept8 = "05 Jan 1975   Дмитрий и 李雷                     014    1";
const std::u16string kKept16 = u"05 Jan 1975   Дмитрий и 李雷 😀                  014    1";
const std::string kKept16As8 = "05 Jan 1975   Дмитрий и 李雷 😀                  014    1";

const FormCase kForms[] = {
    {"windows1252", "Zo\xEB \x80 \x81\x8D\x8F\x90\x9D\r\ngone\r\n" + everyCp1252Byte() + "\r\n\r\nafter \x9D\xFF\n",
     "Zo\xEB \x80 \x81\x8D\x8F\x90\x9D\r\n" + everyCp1252Byte() + "\r\n\r\nafter \x9D\xFF\n", TextForm::Windows1252,
     "Zoë € \u0081\u008D\u008F\u0090\u009D"},
    {"utf8", kKept8 + "\r\ngone\r\nαβγ\r\n\r\nnotes: محمد\r\n", kKept8 + "\r\nαβγ\r\n\r\nnotes: محمد\r\n",
     TextForm::Utf8, kKept8},
    {"utf8WithMark", "\xEF\xBB\xBF" + kKept8 + "\r\ngone\r\nLine\r\n\r\nrest",
     "\xEF\xBB\xBF" + kKept8 + "\r\nLine\r\n\r\nrest", TextForm::MarkedUtf8, kKept8},
    {"utf16LittleEndian", utf16Bytes(kKept16 + u"\r\ngone\r\nΑλέξανδρος\r\n\r\nrest", false),
     utf16Bytes(kKept16 + u"\r\nΑλέξανδρος\r\n\r\nrest", false), TextForm::Utf16LittleEndian, kKept16As8},
    {"utf16BigEndian", utf16Bytes(kKept16 + u"\r\ngone\r\nΑλέξανδρος\r\n\r\nrest", true),
     utf16Bytes(kKept16 + u"\r\nΑλέξανδρος\r\n\r\nrest", true), TextForm::Utf16BigEndian, kKept16As8},
};

class TextForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(TextForms, aFileSavedUnchangedOrEditedKeepsItsFormAndEveryOtherByte) {
  const FormCase& row = GetParam();
  ScratchDirectory dir;
  const auto file = dir.path() / "events.dat";
  writeBytes(file, row.before);

  RecordTable table;
  ASSERT_TRUE(table.loadDataFile(file));
  EXPECT_EQ(table.slot(0), row.firstRecordShown);
  ASSERT_TRUE(table.saveDataFile(file, SaveInto::FileInUse));
  EXPECT_EQ(readBytes(file), row.before);

  for (int slot = 1; slot < table.firstEmptySlot(); ++slot) table.setSlot(slot, table.slot(slot + 1));
  ASSERT_TRUE(table.saveDataFile(file, SaveInto::FileInUse));
  EXPECT_EQ(readBytes(file), row.after);
  EXPECT_EQ(table.form(), row.form);
}

// `dayvane --list` reads the records without a table: the same lines, form and reasons as a load.
void expectReadAsATableLoads(const std::string& bytes, TextForm form) {
  ScratchDirectory dir;
  const auto file = dir.path() / "events.dat";
  writeBytes(file, bytes);
  RecordTable table;
  const FileResult<FileStamp> loaded = table.loadDataFile(file);
  const FileResult<TextLineViews> viewed = RecordTable::readRecordLines(file);
  ASSERT_EQ(bool(viewed), bool(loaded));
  if (!loaded) {
    EXPECT_EQ(viewed.reason(), loaded.reason());
    return;
  }
  std::vector<std::string> slots;
  for (int slot = 0; slot < table.firstEmptySlot(); ++slot) slots.push_back(table.slot(slot));
  EXPECT_EQ(std::vector<std::string>(viewed->lines.begin(), viewed->lines.end()), slots);
  EXPECT_EQ(viewed->form, form);
}

TEST_P(TextForms, theRecordsReadOnlyToBeListedAreThoseATableLoads) {
  expectReadAsATableLoads(GetParam().before, GetParam().form);
}

TEST(TextForms, anAsciiFileReadOnlyToBeListedGivesTheLinesOrReasonATableLoads) {
  std::string thousandAndOne;
  for (int line = 0; line <= 1000; ++line) thousandAndOne += "x\r\n";
  const std::string cases[] = {"", "one\r\ntwo\nthree\rfour\r\r\nfive", "a\r\n\r\nb\r\n", "short", thousandAndOne};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.substr(0, 20));
    expectReadAsATableLoads(bytes, TextForm::Windows1252);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryForm, TextForms, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.title); });

// A Windows-1252 file (or a new empty one) that must hold a character Windows-1252 has not is
// written as UTF-8 with a mark from then on; its older records keep their text.
TEST(TextForms, aWindows1252FileGivenACyrillicNameBecomesUtf8WithAMark) {
  const std::string school = "14 Feb 2003   Zo\xEB starts school                007    1";
  const std::string dmitry = "01 Mar 1990   Дмитрий                          007    1";
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "new empty file" : "Windows-1252 file");
    ScratchDirectory dir;
    const auto file = dir.path() / "events.dat";
    writeBytes(file, empty ? "" : school + "\r\n\r\nnote \xE9\r\n");
    RecordTable table;
    ASSERT_TRUE(table.loadDataFile(file));
    const int count = table.firstEmptySlot();
    table.setSlot(count, dmitry);
    ASSERT_TRUE(table.saveDataFile(file, SaveInto::FileInUse));
    EXPECT_EQ(table.form(), TextForm::MarkedUtf8);
    EXPECT_EQ(readBytes(file), empty ? "\xEF\xBB\xBF" + dmitry + "\r\n"
                                     : "\xEF\xBB\xBF" "14 Feb 2003   Zoë starts school                007    1\r\n" +
                                           dmitry + "\r\n\r\nnote é\r\n");
  }
}

}  // namespace
}  // namespace dayvane
