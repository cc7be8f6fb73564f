#pragma once
// What an address book's dates become in the list: for each, the record it would add, or why
// it cannot, and whether it starts checked. Pure: the import dialog shows a plan, the caller
// stores what the user kept.
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/date_patterns.hpp"
#include "core/record_line.hpp"
#include "core/record_table.hpp"
#include "core/vcard.hpp"

namespace dayvane {

// A date without a year is stored in this leap year, so that 29 February stays a real day; its
// records are "Annual No Year", which never shows the year.
inline constexpr int kNoYearLeapYear = 2000;
// Appended to an anniversary's name; the name is cut first so that the suffix always shows. A
// labelled date gets its label in brackets the same way: "Olaf (Wedding)".
inline constexpr std::string_view kAnniversarySuffix = " (anniv.)";

struct ImportCandidate {
  ContactDateKind kind = ContactDateKind::Birthday;
  QString name;             // the contact's name as the card gives it
  QString shownDate;        // "14 Jan 1985", "14 Jan" without a year, or the card's value
  std::optional<Date> date; // what is stored; nothing when not importable
  WarningType warningType = AnnualWithYear;
  std::string eventText;    // UTF-8, at most thirty characters, as the event box stores it
  bool importable = false;  // false: never checked, `note` says why
  bool checked = false;     // as the list starts
  QString note;             // why it cannot be imported, why it starts unchecked, that the name
                            // or its label was shortened to fit; else empty
};

// Why a candidate starts unchecked, in the order they are looked for, and what else the note says.
inline constexpr const char* kAlreadyInTheList = "already in the list";
inline constexpr const char* kTwiceInTheFile = "twice in the file";
// A record of the same day whose text holds the contact's name, or the other way round, as whole
// words ("Anna Zoë birthday" for Anna Zoë): most likely the same person, entered by hand.
inline constexpr const char* kProbablyInTheList = "probably already in the list";
// A date the address book labels itself: its label says what it is, not that it is to be reminded.
inline constexpr const char* kNeitherBirthdayNorAnniversary = "not a birthday or anniversary";
inline constexpr const char* kShortened = "shortened to fit";

struct ImportPlan {
  std::vector<ImportCandidate> candidates;  // every date of the address book, in its order
  int contactsWithoutDate = 0;
  int freeSlots = 0;  // records the list can still take
};

// Each date is looked up among the list's and the earlier ones in one step, so a plan takes
// time in proportion to the dates.
ImportPlan planImport(const AddressBook& book, const RecordTable& records);
// The same, telling `keepGoing` how far it has come; nothing when that said stop.
std::optional<ImportPlan> planImportUnlessStopped(const AddressBook& book, const RecordTable& records,
                                                  const KeepGoing& keepGoing);

// How many of `checked` candidates the list has no room for.
int leftOutAtLimit(int checked, int freeSlots);

}  // namespace dayvane
