#include "editing/file_letters.hpp"

#include <QList>
#include <array>
#include <optional>
#include <utility>

#include "core/cp1252.hpp"

namespace dayvane {

namespace {
bool fitsFile(char32_t character) {
  return !QChar::isNonCharacter(character) && QChar::category(character) != QChar::Other_Control &&
         unicodeToCp1252(character).has_value();
}

bool isMark(char32_t character) {
  const QChar::Category category = QChar::category(character);
  return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
         category == QChar::Mark_Enclosing;
}

// An accent no letter here takes, a variation selector, a zero-width joiner: nothing the user
// would miss.
bool leftOutUnsaid(char32_t character) {
  return QChar::isNonCharacter(character) || QChar::category(character) == QChar::Other_Control ||
         QChar::category(character) == QChar::Other_Format || isMark(character);
}

// Letters that no decomposition reaches: a stroke or a bar is part of the letter, not an accent.
constexpr std::array<std::pair<char32_t, const char*>, 25> kClosest{{
    {U'Ł', "L"}, {U'ł', "l"}, {U'Đ', "D"}, {U'đ', "d"}, {U'Ħ', "H"}, {U'ħ', "h"}, {U'ı', "i"}, {U'ȷ', "j"},
    {U'Ŧ', "T"}, {U'ŧ', "t"}, {U'ĸ', "k"}, {U'Ŋ', "N"}, {U'ŋ', "n"}, {U'Ɖ', "D"}, {U'ɖ', "d"}, {U'Ə', "E"},
    {U'ə', "e"},
    {U'\u03BC', "\u00B5"},  // Greek mu: the micro sign
    {U'\u2010', "-"}, {U'\u2011', "-"}, {U'\u2012', "-"}, {U'\u2212', "-"},  // hyphens, figure dash, minus
    {U'\u2032', "'"}, {U'\u2033', "\""}, {U'\u201B', "'"},                  // primes, reversed quote
}};

std::optional<QString> fromTable(char32_t character) {
  for (const auto& [from, to] : kClosest)
    if (from == character) return QString::fromUtf8(to);
  return std::nullopt;
}

// The decomposition's letters, each keeping those of its accents that Windows-1252 has a
// letter for: "ǖ" is u, diaeresis, macron -> "ü"; "ő" is o, double acute -> "o".
std::optional<QString> fromDecomposition(char32_t character) {
  const QString decomposed = QString::fromUcs4(&character, 1).normalized(QString::NormalizationForm_KD);
  QString letters;
  for (const char32_t part : decomposed.toUcs4()) {
    if (isMark(part)) {
      if (letters.isEmpty()) continue;
      const QString composed = (letters.back() + QString::fromUcs4(&part, 1)).normalized(QString::NormalizationForm_C);
      if (composed.size() == 1 && fitsFile(composed.front().unicode())) letters.back() = composed.front();
      continue;
    }
    if (!fitsFile(part)) return std::nullopt;
    letters += QString::fromUcs4(&part, 1);
  }
  if (letters.isEmpty()) return std::nullopt;
  return letters;
}
}  // namespace

FileLetters toFileLetters(const QString& typed) {
  FileLetters result;
  // An accent typed after its letter becomes one character with it first.
  for (const char32_t character : typed.normalized(QString::NormalizationForm_C).toUcs4()) {
    if (fitsFile(character)) {
      result.text += QString::fromUcs4(&character, 1);
    } else if (leftOutUnsaid(character)) {
      continue;
    } else if (const std::optional<QString> letter = fromTable(character)) {
      result.text += *letter;
    } else if (const std::optional<QString> letters = fromDecomposition(character)) {
      result.text += *letters;
    } else {
      result.refused += QString::fromUcs4(&character, 1);
    }
  }
  return result;
}

}  // namespace dayvane
