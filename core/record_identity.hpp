#pragma once
// Each record's identity, the UID its event carries in an iCalendar export and on an online
// calendar: it stays when the record's text, warning days or type change, so a renamed event is
// the same event to a calendar program. A record starts with the UID an export has always given
// it, worked out from its contents (formulaUids), so calendars that imported earlier exports
// recognise it. Only the identities that differ from that formula (a renamed record, a record
// added beside an equal one) are kept, in a small file in the settings folder, for each data
// file by its full path.
#include <filesystem>
#include <string>
#include <vector>

#include "core/record_table.hpp"
#include "storage/file_result.hpp"
#include "storage/file_stamp.hpp"

namespace dayvane {

inline constexpr const char* kIdentityFileName = "identities.txt";

// The contents' UID of every record in file order: a hash of the record's date, text and type
// with the number of earlier records of the same contents ("0123456789abcdef-0@dayvane"), the
// same on every machine and in every version. A record without a readable date hashes its date
// text as it stands.
std::vector<std::string> formulaUids(const RecordTable& records);

// An identity for a record added at `slot`, whose contents' UID is taken when another record
// holds it already: the same hash with the next count nobody holds.
std::string unusedIdentity(const RecordTable& records, int slot, const std::vector<std::string>& held);

// The kept identities of one data file: each as the formula UID of the record it belongs to, and
// the UID that record carries instead.
struct KeptIdentity {
  std::string formulaUid;
  std::string uid;
  bool operator==(const KeptIdentity&) const = default;
};

// The records' identities: their formula UIDs, with those kept for them put in their place.
std::vector<std::string> identitiesOf(const RecordTable& records, const std::vector<KeptIdentity>& kept);
// What to keep of `identities` (one per record): those that differ from the formula.
std::vector<KeptIdentity> identitiesToKeep(const RecordTable& records, const std::vector<std::string>& identities);

// The identity file: one line per kept identity, "<formula UID> <UID> <data file's full path>".
// A missing file keeps nothing; a line that is not of that form is left out.
std::vector<KeptIdentity> readKeptIdentities(const std::filesystem::path& identityFile,
                                             const std::filesystem::path& dataFile);
// Puts the data file's kept identities in the place of those the file held for it, keeping
// every other data file's; written as every settings file is (a new file beside it, then
// renamed). A data file whose path holds a line end keeps none.
FileDone writeKeptIdentities(const std::filesystem::path& identityFile, const std::filesystem::path& dataFile,
                             const std::vector<KeptIdentity>& kept);

}  // namespace dayvane
