#pragma once
// What the event box can keep of a typed or pasted text: the data file holds Windows-1252
// letters only, one byte each.
#include <QString>

namespace dayvane {

struct FileLetters {
  QString text;     // what the data file can hold
  QString refused;  // the characters with no letter to stand for them, in the order given
};

// Keeps every character Windows-1252 holds exactly as it is (é stays é); gives each other
// character its closest Windows-1252 letter where there is one ("ő" -> "o", "Ł" -> "L",
// "ǖ" -> "ü": the letter without the accents Windows-1252 lacks); refuses the rest (emoji,
// CJK). Line breaks, tabs and other control characters are left out without a word: a line
// break would split the record.
FileLetters toFileLetters(const QString& typed);

}  // namespace dayvane
