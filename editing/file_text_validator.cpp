/*
 * Rewrites the input to its kept letters, always accepts it, and signals whether anything was
 * refused.
 */
#include "editing/file_text_validator.hpp"

#include <algorithm>

#include "editing/file_letters.hpp"

namespace dayvane {

QValidator::State FileTextValidator::validate(QString& input, int& pos) const {
  if (input == lastFitted_) return Acceptable;
  const FileLetters fitted = toFileLetters(input);
  // The cursor goes where the text before it ends up after fitting, never past the end.
  pos = static_cast<int>(std::min(toFileLetters(input.left(pos)).text.size(), fitted.text.size()));
  input = fitted.text;
  lastFitted_ = input;
  if (fitted.refused.isEmpty())
    emit acceptedWhole();
  else
    emit refused(fitted.refused);
  return Acceptable;
}

}  // namespace dayvane
