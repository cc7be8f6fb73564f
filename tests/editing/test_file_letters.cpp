// What the event box keeps of a text: Windows-1252 as it is, the closest letter for other
// letters, and the characters with none refused.
#include <gtest/gtest.h>

#include "editing/file_letters.hpp"

using dayvane::toFileLetters;

namespace {

struct LettersCase {
  const char* name;
  const char* typed;  // UTF-8
  const char* kept;
  const char* refused;
};

void PrintTo(const LettersCase& row, std::ostream* out) { *out << row.name; }

class FileLetters : public ::testing::TestWithParam<LettersCase> {};

TEST_P(FileLetters, keepReplaceOrRefuse) {
  const LettersCase& row = GetParam();
  const dayvane::FileLetters fitted = toFileLetters(QString::fromUtf8(row.typed));
  EXPECT_EQ(fitted.text.toStdString(), row.kept);
  EXPECT_EQ(fitted.refused.toStdString(), row.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileLetters,
    ::testing::Values(
        LettersCase{"windows1252KeptAsItIs", "Café Zoë Straße 5 € – “quoted” …", "Café Zoë Straße 5 € – “quoted” …", ""},
        LettersCase{"polishCity", "Łódź", "Lódz", ""},
        LettersCase{"czechName", "Dvořák", "Dvorák", ""},
        LettersCase{"hungarianDoubleAcute", "Erdős Ő ű", "Erdos O u", ""},
        LettersCase{"strokedLettersFromTheTable", "Đorđe Ħal ıi ŧ", "Dorde Hal ii t", ""},
        LettersCase{"accentsKeptWhereWindows1252HasThem", "ǖ Ấ", "ü Â", ""},
        LettersCase{"accentTypedAfterItsLetter", "Rene\xCC\x81", "René", ""},
        LettersCase{"lonelyAccentLeftOut", "a\xCC\xB8", "a", ""},
        LettersCase{"ligatureAndFullWidth", "ﬁne ｘ", "fine x", ""},
        LettersCase{"dashesAndMinus", "‐2 − 1 ‒", "-2 - 1 -", ""},
        LettersCase{"greekMuIsTheMicroSign", "5 μg", "5 µg", ""},
        LettersCase{"emojiRefused", "Party 😀", "Party ", "😀"},
        LettersCase{"cjkRefused", "中文 OK", " OK", "中文"},
        LettersCase{"greekRefused", "Ωmega", "mega", "Ω"},
        LettersCase{"heartWithItsVariationSelector", "I ❤️ it", "I  it", "❤"},
        LettersCase{"lineBreaksAndTabsLeftOutUnsaid", "a\r\nb\tc", "abc", ""},
        LettersCase{"empty", "", "", ""}),
    [](const ::testing::TestParamInfo<LettersCase>& info) { return std::string(info.param.name); });

}  // namespace
