#include "editing/file_text_validator.hpp"

#include <algorithm>

#include "core/cp1252.hpp"

namespace dayvane {

namespace {
bool fitsRecordLine(char32_t character) {
  return !QChar::isNonCharacter(character) && QChar::category(character) != QChar::Other_Control &&
         unicodeToCp1252(character).has_value();
}
}  // namespace

QValidator::State FileTextValidator::validate(QString& input, int& pos) const {
  QString kept;
  kept.reserve(input.size());
  int keptPos = pos;
  for (qsizetype i = 0; i < input.size();) {
    const bool pair = input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate();
    const qsizetype width = pair ? 2 : 1;
    const char32_t character = pair ? QChar::surrogateToUcs4(input[i], input[i + 1]) : input[i].unicode();
    if (fitsRecordLine(character))
      kept.append(input.mid(i, width));
    else if (i < pos)
      keptPos -= static_cast<int>(std::min<qsizetype>(width, pos - i));
    i += width;
  }
  input = kept;
  pos = keptPos;
  return Acceptable;
}

}  // namespace dayvane
