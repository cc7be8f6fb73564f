#include "core/record_identity.hpp"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/date_patterns.hpp"
#include "core/record_line.hpp"
#include "storage/text_file.hpp"

namespace dayvane {

namespace {

constexpr std::size_t kMostIdentityLines = 100'000;  // a thousand records for each of a hundred files

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// FNV-1a, 64 bits: the same content gives the same UID on every machine and in every version.
std::uint64_t contentHash(std::string_view content) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : content) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// What the UID hashes: the date as an export writes it, the text without its outer blanks, the
// type. The contents of a record without a readable date start with "?", which no date does.
std::string contentsOf(const std::string& line) {
  const RecordFields fields = parseRecordLine(line);
  const std::optional<Date> date = parseDateText(fields.dateText);
  const std::string dateText = date ? formatDdMmmYyyy(*date) : "?" + std::string(trimmed(fields.dateText));
  return dateText + '\n' + std::string(trimmed(fields.eventText)) + '\n' + std::to_string(fields.warningType);
}

// The hash in sixteen hexadecimal digits, "-", the count, "@dayvane" ("%016llx-%ld@dayvane"),
// written out: every open makes one for each record, and printf took a quarter of that time.
std::string uidOf(std::uint64_t hash, long count) {
  char digits[16];
  char* const end = std::to_chars(digits, digits + sizeof digits, hash, 16).ptr;
  std::string uid(sizeof digits - static_cast<std::size_t>(end - digits), '0');
  uid.append(digits, static_cast<std::size_t>(end - digits));
  uid += '-';
  uid += std::to_string(count);
  uid += "@dayvane";
  return uid;
}

std::string keyOf(const std::filesystem::path& dataFile) {
  return std::filesystem::absolute(dataFile).lexically_normal().string();
}

struct IdentityLine {
  KeptIdentity identity;
  std::string dataFile;
};

std::optional<IdentityLine> parseIdentityLine(std::string_view line) {
  const std::size_t first = line.find(' ');
  if (first == std::string_view::npos || first == 0) return std::nullopt;
  const std::size_t second = line.find(' ', first + 1);
  if (second == std::string_view::npos || second == first + 1 || second + 1 >= line.size()) return std::nullopt;
  return IdentityLine{{std::string(line.substr(0, first)), std::string(line.substr(first + 1, second - first - 1))},
                      std::string(line.substr(second + 1))};
}

}  // namespace

std::vector<std::string> formulaUids(const RecordTable& records) {
  const int used = records.firstEmptySlot();
  std::vector<std::string> uids;
  uids.reserve(static_cast<std::size_t>(used));
  // How many records so far had each content, in one pass: every open works this out, and a
  // count over all earlier records for each record grew with the square of the file.
  std::unordered_map<std::string, long> earlier;
  earlier.reserve(static_cast<std::size_t>(used));
  for (int slot = 0; slot < used; ++slot) {
    std::string content = contentsOf(records.slot(slot));
    const std::uint64_t hash = contentHash(content);
    uids.push_back(uidOf(hash, earlier[std::move(content)]++));
  }
  return uids;
}

std::string unusedIdentity(const RecordTable& records, int slot, const std::vector<std::string>& held) {
  const std::string content = contentsOf(records.slot(slot));
  long count = 0;
  for (int earlier = 0; earlier < slot; ++earlier)
    if (contentsOf(records.slot(earlier)) == content) ++count;
  const std::uint64_t hash = contentHash(content);
  while (std::find(held.begin(), held.end(), uidOf(hash, count)) != held.end()) ++count;
  return uidOf(hash, count);
}

std::vector<std::string> identitiesOf(const RecordTable& records, const std::vector<KeptIdentity>& kept) {
  std::vector<std::string> identities = formulaUids(records);
  for (std::string& identity : identities) {
    const auto found = std::find_if(kept.begin(), kept.end(),
                                    [&identity](const KeptIdentity& k) { return k.formulaUid == identity; });
    if (found != kept.end()) identity = found->uid;
  }
  return identities;
}

std::vector<KeptIdentity> identitiesToKeep(const RecordTable& records, const std::vector<std::string>& identities) {
  const std::vector<std::string> formula = formulaUids(records);
  std::vector<KeptIdentity> kept;
  for (std::size_t i = 0; i < formula.size() && i < identities.size(); ++i)
    if (identities[i] != formula[i]) kept.push_back({formula[i], identities[i]});
  return kept;
}

std::vector<KeptIdentity> readKeptIdentities(const std::filesystem::path& identityFile,
                                             const std::filesystem::path& dataFile) {
  std::vector<KeptIdentity> kept;
  const FileResult<TextLines> read = readTextLines(identityFile, kMostIdentityLines, "too many lines");
  if (!read) return kept;
  const std::string key = keyOf(dataFile);
  for (const std::string& line : read->lines)
    if (const std::optional<IdentityLine> parsed = parseIdentityLine(line); parsed && parsed->dataFile == key)
      kept.push_back(parsed->identity);
  return kept;
}

FileDone writeKeptIdentities(const std::filesystem::path& identityFile, const std::filesystem::path& dataFile,
                             const std::vector<KeptIdentity>& kept) {
  const std::string key = keyOf(dataFile);
  if (key.find_first_of("\r\n") != std::string::npos) return done();
  std::vector<std::string> lines;
  bool hadAny = false;
  if (const FileResult<TextLines> read = readTextLines(identityFile, kMostIdentityLines, "too many lines"); read) {
    for (const std::string& line : read->lines) {
      const std::optional<IdentityLine> parsed = parseIdentityLine(line);
      if (parsed && parsed->dataFile == key)
        hadAny = true;
      else if (parsed)
        lines.push_back(line);
    }
  } else if (read.failure() != systemFailure(ENOENT)) {
    return read.failure();  // never write over another data file's identities unread
  }
  if (kept.empty() && !hadAny) return done();
  for (const KeptIdentity& identity : kept) lines.push_back(identity.formulaUid + ' ' + identity.uid + ' ' + key);
  TextForm utf8 = TextForm::Utf8;
  const FileResult<FileStamp> written = createTextFile(identityFile, lines, ExistingFile::Replace, {}, &utf8);
  if (!written) return written.failure();
  return done();
}

}  // namespace dayvane
