/*
 * Splits typed text into what a record keeps and what it refuses. Control characters and lone
 * surrogates are dropped first, the rest is composed to NFC, and noncharacters go to the refused
 * list.
 */
#include "editing/file_letters.hpp"

#include <QList>

namespace dayvane {

namespace {

// The typed text without control characters and unpaired surrogates.
QString withoutControls(const QString& typed) {
  QString kept;
  kept.reserve(typed.size());
  for (qsizetype at = 0; at < typed.size(); ++at) {
    const QChar unit = typed.at(at);
    // A valid pair is copied whole, and the index steps past its low half.
    if (unit.isHighSurrogate() && at + 1 < typed.size() && typed.at(at + 1).isLowSurrogate()) {
      kept += unit;
      kept += typed.at(++at);
    } else if (!unit.isSurrogate() && unit.category() != QChar::Other_Control) {
      kept += unit;
    }
  }
  return kept;
}

}  // namespace

FileLetters toFileLetters(const QString& typed) {
  FileLetters result;
  for (const char32_t character : withoutControls(typed).normalized(QString::NormalizationForm_C).toUcs4()) {
    (QChar::isNonCharacter(character) ? result.refused : result.text) += QString::fromUcs4(&character, 1);
  }
  return result;
}

}  // namespace dayvane
