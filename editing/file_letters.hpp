#pragma once
// What the event box keeps of a typed or pasted text: any printable character, in any script.
#include <QString>

namespace dayvane {

struct FileLetters {
  QString text;     // what the record keeps
  QString refused;  // the characters left out with a word, in the order given
};

// Keeps every printable character exactly as it is, an accent typed after its letter composed
// with it (NFC). Line breaks, tabs and other control characters, and a surrogate without its
// partner, are left out without a word: a line break would split the record, and half a
// character is none. A noncharacter (U+FFFE, U+FDD0, ...) stands for no letter: it is refused.
FileLetters toFileLetters(const QString& typed);

}  // namespace dayvane
