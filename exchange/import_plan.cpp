#include "exchange/import_plan.hpp"

#include <algorithm>
#include <unordered_map>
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

// What follows the name: " (anniv.)", a labelled date's " (Wedding)", or nothing.
std::string suffixOf(const ContactDate& contactDate) {
  if (contactDate.kind == ContactDateKind::Anniversary) return std::string(kAnniversarySuffix);
  if (contactDate.kind != ContactDateKind::Other) return {};
  const QString label = toFileLetters(fromUtf8(contactDate.label)).text.simplified();
  return label.isEmpty() ? std::string() : " (" + toFileText(label) + ")";
}

// However long a label, this much of the name stays.
constexpr std::size_t kLeastOfTheName = 10;

// The name as the card has it, as the event box keeps it, cut as a record cuts it (its first
// thirty characters), with room left for its suffix. True when the name did not fit whole.
bool takeText(const ContactDate& contactDate, ImportCandidate& candidate) {
  const QString letters = toFileLetters(candidate.name).text.trimmed();
  if (letters.isEmpty()) {
    candidate.note = candidate.name.trimmed().isEmpty() ? QStringLiteral("the contact has no name")
                                                        : QStringLiteral("no letter of the name can be stored");
    return false;
  }
  const std::string name = toFileText(letters);
  const std::string suffix = suffixOf(contactDate);
  const std::size_t room = kEventTextWidth - std::min(characterCount(suffix), kEventTextWidth - kLeastOfTheName);
  const std::string text = withoutTrailingBlanks(std::string(firstCharacters(name, room))) + suffix;
  candidate.eventText = withoutTrailingBlanks(std::string(firstCharacters(text, kEventTextWidth)));
  return candidate.eventText != name + suffix;
}

// The records of the list by their day and month, each with its text as the user reads it and
// its year where it shows one, to find a contact entered by hand under another text.
class RecordsByDay {
 public:
  explicit RecordsByDay(const RecordTable& records) {
    for (int slot = 0; slot < records.firstEmptySlot(); ++slot) {
      const RecordFields fields = parseRecordLine(records.slot(slot));
      const std::optional<Date> date = parseDateText(fields.dateText);
      const QString text = comparable(fromFileText(fields.eventText));
      if (!date || text.isEmpty()) continue;
      const std::optional<int> shownYear =
          fields.warningType == AnnualWithYear ? std::optional<int>(static_cast<int>(date->year())) : std::nullopt;
      byDay_[dayKey(*date)].push_back({text, shownYear});
    }
  }

  // A record of that day (and year, where both give one) whose text holds `name` as whole
  // words, or is held in it.
  bool holdsName(const QString& name, Date date, bool withYear) const {
    const auto found = byDay_.find(dayKey(date));
    if (found == byDay_.end()) return false;
    const QString wanted = comparable(name);
    if (wanted.isEmpty()) return false;
    for (const Entry& entry : found->second) {
      if (withYear && entry.year && *entry.year != static_cast<int>(date.year())) continue;
      if (containsWords(entry.text, wanted) || containsWords(wanted, entry.text)) return true;
    }
    return false;
  }

 private:
  struct Entry {
    QString text;
    std::optional<int> year;
  };
  static unsigned dayKey(Date date) {
    return static_cast<unsigned>(date.month()) * 32 + static_cast<unsigned>(date.day());
  }
  // Case, accents typed apart and runs of blanks do not tell two texts apart.
  static QString comparable(const QString& text) {
    return text.normalized(QString::NormalizationForm_C).toCaseFolded().simplified();
  }
  static bool isWordCharacter(QChar c) { return c.isLetterOrNumber() || c.isMark(); }
  // `part` in `text`, neither begun nor ended inside a word: "Anna" is in "Anna Zoë", not in
  // "Annabel".
  static bool containsWords(const QString& text, const QString& part) {
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + 1)) {
      const qsizetype end = at + part.size();
      if ((at == 0 || !isWordCharacter(text[at - 1])) && (end == text.size() || !isWordCharacter(text[end])))
        return true;
    }
    return false;
  }
  std::unordered_map<unsigned, std::vector<Entry>> byDay_;
};

}  // namespace

std::optional<ImportPlan> planImportUnlessStopped(const AddressBook& book, const RecordTable& records,
                                                  const KeepGoing& keepGoing) {
  ImportPlan plan;
  plan.contactsWithoutDate = book.contactsWithoutDate;
  plan.freeSlots = RecordTable::kSlots - records.firstEmptySlot();
  const SeenEvents existing = existingRecords(records);
  const RecordsByDay existingByDay(records);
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
    const bool shortened = candidate.date && takeText(contactDate, candidate);
    candidate.importable = candidate.date && !candidate.eventText.empty();
    if (!candidate.importable) {
      candidate.date.reset();
      plan.candidates.push_back(std::move(candidate));
      continue;
    }
    if (existing.contains(candidate.eventText, *candidate.date, candidate.warningType))
      candidate.note = QString::fromLatin1(kAlreadyInTheList);
    else if (earlierInFile.contains(candidate.eventText, *candidate.date, candidate.warningType))
      candidate.note = QString::fromLatin1(kTwiceInTheFile);
    else if (existingByDay.holdsName(candidate.name, *candidate.date, candidate.warningType == AnnualWithYear))
      candidate.note = QString::fromLatin1(kProbablyInTheList);
    else if (contactDate.kind == ContactDateKind::Other)
      candidate.note = QString::fromLatin1(kNeitherBirthdayNorAnniversary);
    candidate.checked = candidate.note.isEmpty();
    if (shortened)
      candidate.note += (candidate.note.isEmpty() ? QString() : QStringLiteral("; ")) + QString::fromLatin1(kShortened);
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
