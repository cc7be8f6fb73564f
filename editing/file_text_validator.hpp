#pragma once
// Fits what is typed or pasted into a text box to what a record line can hold (file_letters):
// any printable character is kept; a noncharacter is left out and announced, so nothing
// disappears without a sign.
#include <QValidator>

namespace dayvane {

class FileTextValidator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;

  // Fits the text and keeps the cursor where the user left it, after what was typed.
  State validate(QString& input, int& pos) const override;

 signals:
  // An edit left out characters that stand for no letter: these, in order.
  void refused(const QString& characters) const;
  // An edit that kept everything.
  void acceptedWhole() const;

 private:
  // The text last handed back: the box asks again about it, which is no edit.
  mutable QString lastFitted_;
};

}  // namespace dayvane
