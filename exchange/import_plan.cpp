#include "exchange/import_plan.hpp"

#include <algorithm>
#include <unordered_set>

#include "core/text_patterns.hpp"
#include "text/unicode_text.hpp"
#include "editing/calendar_range.hpp"
#include "editing/file_letters.hpp"
#include "document/file_text.hpp"

namespace dayvane {

namespace {

using namespace std::chrono;

// How often a long plan says how far it has come, and may be stopped.
constexpr std::size_t kDatesBetweenProgress = 4096;

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The events already seen, the list's or the file's, by their text and date, so that each new
// one is looked up at once. A date without a year matches any year: the day and month are
// what the user sees of it; a date with a year matches that day alone (a date without a year
// is held in the leap year kNoYearLeapYear, so it matches a date of that year).
class SeenEvents {
 public:
  void add(const std::string& text, Date date) {
    withYear_.insert(key(text, date, true));
    dayAndMonth_.insert(key(text, date, false));
  }
  bool contains(const std::string& text, Date date, WarningType type) const {
    return type == AnnualNoYear ? dayAndMonth_.contains(key(text, date, false)) : withYear_.contains(key(text, date, true));
  }

 private:
  static std::string key(const std::string& text, Date date, bool withYear) {
    std::string key = text;
    key += '\0';
    key += std::to_string(withYear ? static_cast<int>(date.year()) : 0) + '-' +
           std::to_string(static_cast<unsigned>(date.month())) + '-' + std::to_string(static_cast<unsigned>(date.day()));
    return key;
  }
  std::unordered_set<std::string> withYear_;
  std::unordered_set<std::string> dayAndMonth_;
};

// What the list already holds: the date and the text (without its padding) of each record.
SeenEvents existingRecords(const RecordTable& records) {
  SeenEvents existing;
  for (int slot = 0; slot < records.firstEmptySlot(); ++slot) {
    const RecordFields fields = parseRecordLine(records.slot(slot));
    if (const std::optional<Date> date = parseDateText(fields.dateText))
      existing.add(withoutTrailingBlanks(fields.eventText), *date);
  }
  return existing;
}

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString monthDay(const CardDate& date) {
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
  const Date date{year{cardDate.year.value_or(kNoYearLeapYear)}, month{cardDate.month}, day{cardDate.day}};
  if (!date.ok()) {
    candidate.shownDate = fromUtf8(contactDate.value);
    candidate.note = QStringLiteral("no such day");
    return;
  }
  candidate.shownDate = cardDate.year ? QString::fromStdString(formatDMmmYyyy(date)) : monthDay(cardDate);
  if (!inCalendarRange(date)) {
    candidate.note = QStringLiteral("outside the calendar (1753 to 9999)");
    return;
  }
  candidate.date = date;
}

// The name as the card has it, as the event box keeps it, cut as a record cuts it (its first
// thirty characters), with room left for an anniversary's suffix.
void takeText(const ContactDate& contactDate, ImportCandidate& candidate) {
  const QString letters = toFileLetters(candidate.name).text.trimmed();
  if (letters.isEmpty()) {
    candidate.note = candidate.name.trimmed().isEmpty() ? QStringLiteral("the contact has no name")
                                                        : QStringLiteral("no letter of the name can be stored");
    return;
  }
  std::string text = toFileText(letters);
  if (contactDate.kind == ContactDateKind::Anniversary) {
    text = withoutTrailingBlanks(std::string(firstCharacters(text, kEventTextWidth - characterCount(kAnniversarySuffix))));
    text += kAnniversarySuffix;
  }
  candidate.eventText = withoutTrailingBlanks(std::string(firstCharacters(text, kEventTextWidth)));
}

}  // namespace

std::optional<ImportPlan> planImportUnlessStopped(const AddressBook& book, const RecordTable& records,
                                                  const KeepGoing& keepGoing) {
  ImportPlan plan;
  plan.contactsWithoutDate = book.contactsWithoutDate;
  plan.freeSlots = RecordTable::kSlots - records.firstEmptySlot();
  const SeenEvents existing = existingRecords(records);
  SeenEvents earlierInFile;
  plan.candidates.reserve(book.dates.size());

  for (const ContactDate& contactDate : book.dates) {
    if (keepGoing && plan.candidates.size() % kDatesBetweenProgress == 0 &&
        !keepGoing(static_cast<double>(plan.candidates.size()) / static_cast<double>(book.dates.size())))
      return std::nullopt;
    ImportCandidate candidate;
    candidate.kind = contactDate.kind;
    candidate.name = fromUtf8(contactDate.name);
    takeDate(contactDate, candidate);
    if (candidate.date) takeText(contactDate, candidate);
    candidate.importable = candidate.date && !candidate.eventText.empty();
    if (!candidate.importable) {
      candidate.date.reset();
      plan.candidates.push_back(std::move(candidate));
      continue;
    }
    if (existing.contains(candidate.eventText, *candidate.date, candidate.warningType))
      candidate.note = QStringLiteral("already in the list");
    else if (earlierInFile.contains(candidate.eventText, *candidate.date, candidate.warningType))
      candidate.note = QStringLiteral("twice in the file");
    candidate.checked = candidate.note.isEmpty();
    earlierInFile.add(candidate.eventText, *candidate.date);
    plan.candidates.push_back(std::move(candidate));
  }
  return plan;
}

ImportPlan planImport(const AddressBook& book, const RecordTable& records) {
  return *planImportUnlessStopped(book, records, {});
}

int leftOutAtLimit(int checked, int freeSlots) { return std::max(0, checked - std::max(0, freeSlots)); }

}  // namespace dayvane
