#pragma once
// Keeps out of a text box, as they are typed or pasted, the characters a record line cannot
// hold: those outside Windows-1252, and control characters (a line break would split the line
// in the data file).
#include <QValidator>

namespace dayvane {

class FileTextValidator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;

  // Drops the unfit characters and keeps the cursor where the user left it.
  State validate(QString& input, int& pos) const override;
};

}  // namespace dayvane
