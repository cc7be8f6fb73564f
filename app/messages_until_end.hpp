#pragma once
// The message boxes as the program's commands use them: once the program has ended (a signal
// to end it came while a save waited for a lock, and the end of the session has said on
// standard error what was not saved), the command that was waiting shows nothing more, and
// its questions take their default answer.
#include "services/outside.hpp"

namespace dayvane {

class MessagesUntilEnd final : public MessageBoxes {
 public:
  MessagesUntilEnd(MessageBoxes& shown, const bool& ended) : shown_(shown), ended_(ended) {}

  void inform(const QString& text) override {
    if (!ended_) shown_.inform(text);
  }
  void reportFailure(const QString& headline, const QString& detail) override {
    if (!ended_) shown_.reportFailure(headline, detail);
  }
  Answer askYesNo(const QString& text, Answer defaultButton, const QString& detail) override {
    return ended_ ? defaultButton : shown_.askYesNo(text, defaultButton, detail);
  }
  Answer askYesNoCancel(const QString& text) override {
    return ended_ ? Answer::Cancel : shown_.askYesNoCancel(text);
  }

 private:
  MessageBoxes& shown_;
  const bool& ended_;
};

}  // namespace dayvane
