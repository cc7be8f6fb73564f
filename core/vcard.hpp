#pragma once
// The birthdays and anniversaries of an address book's vCard export (.vcf): versions 2.1, 3.0
// and 4.0 as Thunderbird, Evolution, KDE, Google and Apple write them. Debian 12 has no
// address-book library for Qt 6, so this reader is our own; fuzz/fuzz_vcard.cpp fuzzes it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/file_result.hpp"

namespace dayvane {

// Other: a date the address book gives a label of its own ("Wedding", Apple's "Other"), as
// Apple and Google write an X-ABDATE with an X-ABLabel in the same item group.
enum class ContactDateKind { Birthday, Anniversary, Other };

// A date as the card writes it: day and month, and the year unless the card leaves it out
// ("--0114", or Apple's year 1604 marked X-APPLE-OMIT-YEAR). Not checked against the calendar:
// 30 February or the year 1200 come out as written, for the caller to refuse with a reason.
struct CardDate {
  std::optional<int> year;
  unsigned month = 0;
  unsigned day = 0;
  bool operator==(const CardDate&) const = default;
};

struct ContactDate {
  ContactDateKind kind = ContactDateKind::Birthday;
  std::string name;              // UTF-8: FN, else built from N, else ORG; empty when none
  std::optional<CardDate> date;  // nothing when the value is no date we can read
  std::string value;             // the value as written, unfolded and unescaped (UTF-8)
  std::string whyNoDate;         // when there is no date: "a text, not a date", ...
  std::string label;             // an Other date's label (UTF-8), Apple's "_$!<Other>!$_" as "Other"
};

struct AddressBook {
  // In the order of the file; a card gives its birthday and anniversary (one of each at most),
  // then its labelled dates.
  std::vector<ContactDate> dates;
  int contacts = 0;
  int contactsWithoutDate = 0;
};

// Told now and then how far a long piece of work has come (0 to 1); false stops it.
using KeepGoing = std::function<bool(double shareDone)>;
// The failure of a read that `keepGoing` stopped: the caller asked for it, so no user sees it.
inline constexpr std::string_view kStopped = "stopped";

// Reasons: "no vCard in the file", "not a text file" (a NUL byte), "card 3 has no END:VCARD",
// "card 3 starts inside card 2"; kStopped. Linear in the size of the file.
FileResult<AddressBook> readVCards(std::string_view bytes, const KeepGoing& keepGoing = {});
// The file's bytes through readFileBytes (its reasons too), then readVCards.
FileResult<AddressBook> readVCardFile(const std::filesystem::path& path, const KeepGoing& keepGoing = {});

}  // namespace dayvane
