// What the event box keeps of a text: any printable character in any script, as typed;
// control characters and half characters left out; noncharacters refused.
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

TEST_P(FileLetters, keepLeaveOutOrRefuse) {
  const LettersCase& row = GetParam();
  const dayvane::FileLetters fitted = toFileLetters(QString::fromUtf8(row.typed));
  EXPECT_EQ(fitted.text.toStdString(), row.kept);
  EXPECT_EQ(fitted.refused.toStdString(), row.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileLetters,
    ::testing::Values(
        LettersCase{"windows1252KeptAsItIs", "Café Zoë Straße 5 € – “quoted” …", "Café Zoë Straße 5 € – “quoted” …", ""},
        LettersCase{"polishAndCzechKept", "Łukasz Łódź Dvořák Erdős", "Łukasz Łódź Dvořák Erdős", ""},
        LettersCase{"cyrillicKept", "Дмитрий", "Дмитрий", ""},
        LettersCase{"chineseKept", "李雷", "李雷", ""},
        LettersCase{"greekKept", "Αλέξανδρος", "Αλέξανδρος", ""},
        LettersCase{"arabicAndHebrewKept", "محمد שלום", "محمد שלום", ""},
        LettersCase{"emojiAndVariationSelectorKept", "Party 😀 I ❤️ it", "Party 😀 I ❤️ it", ""},
        LettersCase{"accentTypedAfterItsLetterComposed", "Rene\xCC\x81", "René", ""},
        LettersCase{"lineBreaksAndTabsLeftOutUnsaid", "a\r\nb\tc\x7F\xC2\x85", "abc", ""},
        LettersCase{"noncharacterRefused", "a\xEF\xB7\x90" "b", "ab", "\xEF\xB7\x90"},
        LettersCase{"empty", "", "", ""}),
    [](const ::testing::TestParamInfo<LettersCase>& info) { return std::string(info.param.name); });

// Half a character (a surrogate without its partner, as a paste may bring) is left out unsaid.
TEST(FileLettersSurrogates, anUnpairedHalfIsLeftOut) {
  const char16_t units[] = {u'a', 0xD83D, u'b', 0xDE00, u'c', 0xD83D, 0xDE00};
  const dayvane::FileLetters fitted = toFileLetters(QString::fromUtf16(units, 7));
  EXPECT_EQ(fitted.text, QString::fromUtf8("abc😀"));
  EXPECT_TRUE(fitted.refused.isEmpty());
}

}  // namespace
