/*
 * Turns address-book dates into import candidates, checked against the records already in the
 * list. Each contact date gets a date and a text, or else a note saying why it cannot be imported.
 * Importable candidates are then compared with existing records and with earlier candidates, so
 * that duplicates are noted and left unchecked. Two further helpers count what the free slots
 * leave out and build the record line for a chosen candidate.
 */
#include "editing/import_plan.hpp"

#include <algorithm>

#include "core/text_patterns.hpp"
#include "editing/calendar_range.hpp"
#include "editing/file_letters.hpp"
#include "shell/file_text.hpp"

namespace dayvane {

namespace {

using namespace std::chrono;

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// What the list already holds: the date and the text (without its padding) of each record.
struct Existing {
  Date date;
  std::string text;
};

std::vector<Existing> existingRecords(const RecordTable& records) {
  std::vector<Existing> existing;
  // Records whose date does not parse are skipped, so they never match a candidate.
  for (int slot = 0; slot < records.firstEmptySlot(); ++slot) {
    const RecordFields fields = parseRecordLine(records.slot(slot));
    if (const std::optional<Date> date = parseDateText(fields.dateText))
      existing.push_back({*date, withoutTrailingBlanks(fields.eventText)});
  }
  return existing;
}

// A date without a year matches any year: the day and month are what the user sees of it.
bool sameEvent(const ImportCandidate& candidate, const Existing& record) {
  if (candidate.eventText != record.text) return false;
  if (candidate.warningType == AnnualNoYear)
    return candidate.date->month() == record.date.month() && candidate.date->day() == record.date.day();
  return *candidate.date == record.date;
}

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString monthDay(const CardDate& date) {
  // Formats the day and month in the no-year year, then drops the last five characters so the year
  // is not shown.
  return QString::fromStdString(formatDMmmYyyy(Date{year{kNoYearLeapYear}, month{date.month}, day{date.day}}))
      .chopped(5);
}

// The date to store, or why there is none.
void takeDate(const ContactDate& contactDate, ImportCandidate& candidate) {
  if (!contactDate.date) {
    candidate.shownDate = fromUtf8(contactDate.value);
    candidate.note = QString::fromStdString(contactDate.whyNoDate);
    return;
  }
  const CardDate& cardDate = *contactDate.date;
  candidate.warningType = cardDate.year ? AnnualWithYear : AnnualNoYear;
  // A yearless date takes kNoYearLeapYear, so whether the day exists is judged in that year.
  const Date date{year{cardDate.year.value_or(kNoYearLeapYear)}, month{cardDate.month}, day{cardDate.day}};
  if (!date.ok()) {
    candidate.shownDate = fromUtf8(contactDate.value);
    candidate.note = QStringLiteral("no such day");
    return;
  }
  candidate.shownDate = cardDate.year ? QString::fromStdString(formatDMmmYyyy(date)) : monthDay(cardDate);
  // The date is still shown but not set, so the candidate cannot be imported.
  if (!inCalendarRange(date)) {
    candidate.note = QStringLiteral("outside the calendar (1753 to 9999)");
    return;
  }
  candidate.date = date;
}

// The name in letters the data file holds, cut as the event box cuts (its first thirty
// characters), with room left for an anniversary's suffix.
void takeText(const ContactDate& contactDate, ImportCandidate& candidate) {
  // Trimmed after fitting, so a name made only of blanks or refused characters gives no text.
  const QString letters = toFileLetters(candidate.name).text.trimmed();
  if (letters.isEmpty()) {
    candidate.note = candidate.name.trimmed().isEmpty() ? QStringLiteral("the contact has no name")
                                                        : QStringLiteral("no letter of the name can be stored");
    return;
  }
  std::string text = toFileText(letters).value_or(std::string());
  if (contactDate.kind == ContactDateKind::Anniversary) {
    // The name is cut to leave room for the suffix; for example, with a width of 30 and a
    // 6-character suffix, 24 characters of the name remain.
    text = withoutTrailingBlanks(text.substr(0, kEventTextWidth - kAnniversarySuffix.size()));
    text += kAnniversarySuffix;
  }
  candidate.eventText = withoutTrailingBlanks(text.substr(0, kEventTextWidth));
}

}  // namespace

ImportPlan planImport(const AddressBook& book, const RecordTable& records) {
  ImportPlan plan;
  plan.contactsWithoutDate = book.contactsWithoutDate;
  plan.freeSlots = RecordTable::kSlots - records.firstEmptySlot();
  const std::vector<Existing> existing = existingRecords(records);

  for (const ContactDate& contactDate : book.dates) {
    ImportCandidate candidate;
    candidate.kind = contactDate.kind;
    candidate.name = fromUtf8(contactDate.name);
    takeDate(contactDate, candidate);
    if (candidate.date) takeText(contactDate, candidate);
    candidate.importable = candidate.date && !candidate.eventText.empty();
    if (!candidate.importable) {
      // The date is cleared, while shownDate and note still tell what was found.
      candidate.date.reset();
      plan.candidates.push_back(std::move(candidate));
      continue;
    }
    const auto matches = [&](const Existing& record) { return sameEvent(candidate, record); };
    // Only earlier importable candidates count, so the first of a repeated pair stays checked and
    // later ones get the note.
    const bool earlierInFile = std::any_of(plan.candidates.begin(), plan.candidates.end(), [&](const ImportCandidate& other) {
      return other.importable && matches(Existing{*other.date, other.eventText});
    });
    // A match in the list wins over a repeat in the file as the note shown; any note leaves the
    // candidate unchecked.
    if (std::any_of(existing.begin(), existing.end(), matches))
      candidate.note = QStringLiteral("already in the list");
    else if (earlierInFile)
      candidate.note = QStringLiteral("twice in the file");
    candidate.checked = candidate.note.isEmpty();
    plan.candidates.push_back(std::move(candidate));
  }
  return plan;
}

// The number of checked candidates the free slots cannot hold. For example, 12 checked and 10 free
// leaves out 2, and a negative free count counts as 0.
int leftOutAtLimit(int checked, int freeSlots) { return std::max(0, checked - std::max(0, freeSlots)); }

std::string importedRecordLine(const ImportCandidate& candidate, int warningDays) {
  // Warning days are clamped to 0 to 365 and zero-filled to three digits.
  return buildStoreLine(formatDdMmmYyyy(*candidate.date), fitTo30(candidate.eventText),
                        zeroFill3(std::clamp(warningDays, 0, 365)), candidate.warningType);
}

}  // namespace dayvane
