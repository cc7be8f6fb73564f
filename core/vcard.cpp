#include "core/vcard.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>

#include "text/cp1252.hpp"
#include "storage/file_bytes.hpp"
#include "text/utf8.hpp"

namespace dayvane {

namespace {

// One content line, unfolded: [group.]name;param=value;...:value
struct ContentLine {
  std::string group;  // lower case
  std::string name;   // upper case
  std::vector<std::pair<std::string, std::string>> parameters;  // names upper case, values as written
  std::string value;  // raw, still encoded and escaped
};

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string upperCased(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), upper);
  return result;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) { return upperCased(a) == upperCased(b); }

bool containsIgnoringCase(std::string_view text, std::string_view part) {
  return upperCased(text).find(upperCased(part)) != std::string::npos;
}

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The lines of the file: CR LF, LF and a bare CR each end one.
std::vector<std::string_view> physicalLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.push_back(bytes.substr(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// Where the name and parameters end: the first colon outside double quotes.
std::size_t valueColon(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return i;
  }
  return std::string_view::npos;
}

// The logical line being put together. Its name and parameters end at the first colon outside
// double quotes, and folding only ever adds to its end: so the search for that colon goes on
// from where it stopped, and whether the line is quoted-printable is settled once, which keeps
// the joining of a long run of folded lines linear.
class LineInProgress {
 public:
  explicit LineInProgress(std::string& text) : text_(text) {}

  bool isQuotedPrintable() {
    for (; !quotedPrintable_ && scanned_ < text_.size(); ++scanned_) {
      if (text_[scanned_] == '"') quoted_ = !quoted_;
      if (text_[scanned_] == ':' && !quoted_)
        quotedPrintable_ = containsIgnoringCase(std::string_view(text_).substr(0, scanned_), "QUOTED-PRINTABLE");
    }
    return quotedPrintable_.value_or(false);
  }

 private:
  std::string& text_;
  std::size_t scanned_ = 0;
  bool quoted_ = false;
  std::optional<bool> quotedPrintable_;  // known once the colon is found
};

// How often a long read says how far it has come, and may be stopped.
constexpr std::size_t kLinesBetweenProgress = 4096;

// Folded lines go back together: a line that starts with a blank or a tab continues the one
// before (without that blank). Version 2.1's quoted-printable values also continue after a
// line that ends with "=" (a soft line break), whatever the next one starts with. One pass:
// each line is looked at once. Nothing when `keepGoing` said stop.
std::optional<std::vector<std::string>> logicalLines(std::string_view bytes, const KeepGoing& keepGoing) {
  std::vector<std::string> lines;
  std::optional<LineInProgress> current;
  bool softBreak = false;
  const std::vector<std::string_view> physical = physicalLines(bytes);
  for (std::size_t index = 0; index < physical.size(); ++index) {
    const std::string_view line = physical[index];
    if (keepGoing && index % kLinesBetweenProgress == 0 &&
        !keepGoing(static_cast<double>(index) / static_cast<double>(physical.size()) / 2))
      return std::nullopt;
    if (!lines.empty() && softBreak) {
      lines.back().pop_back();  // the "="
      lines.back() += line;
    } else if (!lines.empty() && !line.empty() && (line.front() == ' ' || line.front() == '\t')) {
      lines.back() += line.substr(1);
    } else {
      lines.emplace_back(line);
      current.emplace(lines.back());
    }
    softBreak = !lines.back().empty() && lines.back().back() == '=' && current->isQuotedPrintable();
  }
  return lines;
}

// Splits at each `separator` outside double quotes.
std::vector<std::string_view> splitOutsideQuotes(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (text[i] == separator && !quoted) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::optional<ContentLine> parseContentLine(std::string_view line) {
  const std::size_t colon = valueColon(line);
  if (colon == std::string_view::npos) return std::nullopt;
  ContentLine parsed;
  parsed.value = std::string(line.substr(colon + 1));
  const std::vector<std::string_view> head = splitOutsideQuotes(line.substr(0, colon), ';');
  std::string_view name = trimmed(head.front());
  if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
    std::string group(name.substr(0, dot));
    std::transform(group.begin(), group.end(), group.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    parsed.group = std::move(group);
    name.remove_prefix(dot + 1);
  }
  parsed.name = upperCased(name);
  for (std::size_t i = 1; i < head.size(); ++i) {
    const std::string_view parameter = trimmed(head[i]);
    const std::size_t equals = parameter.find('=');
    // Version 2.1 may give a parameter's value alone: "BDAY;QUOTED-PRINTABLE:..."
    std::string parameterName = upperCased(trimmed(parameter.substr(0, equals)));
    std::string_view parameterValue = equals == std::string_view::npos ? "" : trimmed(parameter.substr(equals + 1));
    if (parameterValue.size() >= 2 && parameterValue.front() == '"' && parameterValue.back() == '"')
      parameterValue = parameterValue.substr(1, parameterValue.size() - 2);
    if (equals == std::string_view::npos) {
      const std::string bare = parameterName;
      parameterName = bare == "QUOTED-PRINTABLE" || bare == "BASE64" || bare == "8BIT" ? "ENCODING" : "TYPE";
      parsed.parameters.emplace_back(std::move(parameterName), bare);
    } else {
      parsed.parameters.emplace_back(std::move(parameterName), std::string(parameterValue));
    }
  }
  return parsed;
}

std::string parameter(const ContentLine& line, std::string_view name) {
  for (const auto& [key, value] : line.parameters)
    if (key == name) return value;
  return {};
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string decodeQuotedPrintable(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      bytes += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      bytes += text[i];  // a lone "=" is kept as written
    }
  }
  return bytes;
}

bool isValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool isSingleByteCharset(std::string_view charset) {
  static constexpr std::array<std::string_view, 7> kNames{"ISO-8859-1", "ISO8859-1",  "LATIN1", "WINDOWS-1252",
                                                           "CP1252",     "US-ASCII", "ASCII"};
  const std::string name = upperCased(charset);
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

// The value's bytes as UTF-8. Without CHARSET (3.0, 4.0, and many 2.1 files) the value is UTF-8;
// an old export in Latin-1 that does not say so is taken as Windows-1252, which contains it.
std::string decodedValue(const ContentLine& line) {
  std::string bytes = sameIgnoringCase(parameter(line, "ENCODING"), "QUOTED-PRINTABLE")
                          ? decodeQuotedPrintable(line.value)
                          : line.value;
  if (isSingleByteCharset(parameter(line, "CHARSET")) || !isValidUtf8(bytes)) return cp1252ToUtf8(bytes);
  return bytes;
}

// "\," "\;" "\:" "\\" and "\n" as the characters they stand for; any other backslash is kept
// (version 2.1 does not escape it).
std::string unescaped(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == 'n' || next == 'N') {
        result += '\n';
        ++i;
        continue;
      }
      if (next == ',' || next == ';' || next == ':' || next == '\\') {
        result += next;
        ++i;
        continue;
      }
    }
    result += text[i];
  }
  return result;
}

// A structured value's components, split at each ";" not escaped by a backslash.
std::vector<std::string> components(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == ';') {
      parts.push_back(unescaped(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  parts.push_back(unescaped(text.substr(std::min(start, text.size()))));
  return parts;
}

// One line of words: line breaks, tabs and runs of blanks become single blanks.
std::string asOneLine(std::string_view text) {
  std::string result;
  for (const char c : trimmed(text)) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (blank && !result.empty() && result.back() == ' ') continue;
    result += blank ? ' ' : c;
  }
  return result;
}

// N is family;given;additional;prefixes;suffixes: written as "given additional family". The
// values of a component are separated by unescaped commas.
std::string nameFromStructured(std::string_view value) {
  std::vector<std::string> parts = components(value);
  parts.resize(5);
  std::string name;
  for (const std::size_t index : {1U, 2U, 0U}) {
    std::string part = parts[index];
    std::replace(part.begin(), part.end(), ',', ' ');
    part = asOneLine(part);
    if (part.empty()) continue;
    if (!name.empty()) name += ' ';
    name += part;
  }
  return name;
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

unsigned digitsValue(std::string_view digits) {
  unsigned value = 0;
  for (const char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
  return value;
}

// "19850114", "1985-01-14", either with a time after "T"; "--0114", "--01-14" without a year.
std::optional<CardDate> readCardDate(std::string_view value, std::string_view omittedYear, std::string& whyNoDate) {
  std::string_view text = trimmed(value);
  if (const std::size_t time = text.find_first_of("Tt"); time != std::string_view::npos) text = text.substr(0, time);
  const auto split = [&](std::string_view y, std::string_view m, std::string_view d) -> std::optional<CardDate> {
    if (!allDigits(m) || !allDigits(d) || (!y.empty() && !allDigits(y))) return std::nullopt;
    CardDate date{std::nullopt, digitsValue(m), digitsValue(d)};
    if (!y.empty() && y != omittedYear) date.year = static_cast<int>(digitsValue(y));
    return date;
  };
  std::optional<CardDate> date;
  if (text.size() == 8 && allDigits(text)) {
    date = split(text.substr(0, 4), text.substr(4, 2), text.substr(6, 2));
  } else if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    date = split(text.substr(0, 4), text.substr(5, 2), text.substr(8, 2));
  } else if (text.size() == 6 && text.starts_with("--")) {
    date = split({}, text.substr(2, 2), text.substr(4, 2));
  } else if (text.size() == 7 && text.starts_with("--") && text[4] == '-') {
    date = split({}, text.substr(2, 2), text.substr(5, 2));
  }
  if (!date) {
    // Version 4.0's reduced dates: a year and month ("1985-01"), a year, a day alone ("---14").
    const bool reduced = (text.size() == 7 && text[4] == '-' && allDigits(text.substr(0, 4))) ||
                         (text.size() == 4 && allDigits(text)) || text.starts_with("---") ||
                         (text.size() == 4 && text.starts_with("--"));
    whyNoDate = reduced ? "no day and month" : "not a date";
  }
  return date;
}

bool isAnniversaryProperty(std::string_view name) {
  return name == "ANNIVERSARY" || name == "X-ANNIVERSARY" || name == "X-EVOLUTION-ANNIVERSARY" ||
         name == "X-KADDRESSBOOK-X-ANNIVERSARY" || name == "X-MS-ANNIVERSARY";
}

// A label as the user reads it: Apple writes its own ones as "_$!<Anniversary>!$_".
std::string labelText(const ContentLine& line) {
  std::string label = asOneLine(unescaped(decodedValue(line)));
  constexpr std::string_view kOpen = "_$!<", kClose = ">!$_";
  if (label.size() > kOpen.size() + kClose.size() && label.starts_with(kOpen) && label.ends_with(kClose))
    label = label.substr(kOpen.size(), label.size() - kOpen.size() - kClose.size());
  return label;
}

ContactDate dateOf(const ContentLine& line, ContactDateKind kind) {
  ContactDate contactDate;
  contactDate.kind = kind;
  contactDate.value = asOneLine(unescaped(decodedValue(line)));
  if (sameIgnoringCase(parameter(line, "VALUE"), "text")) {
    contactDate.whyNoDate = "a text, not a date";
    return contactDate;
  }
  contactDate.date = readCardDate(contactDate.value, parameter(line, "X-APPLE-OMIT-YEAR"), contactDate.whyNoDate);
  return contactDate;
}

// The card's dates, once all its lines are known (a group's label may follow its date).
void takeCard(const std::vector<ContentLine>& card, AddressBook& book) {
  std::string formattedName, structuredName, organisation;
  std::optional<ContactDate> birthday, anniversary;
  std::vector<ContactDate> labelled;
  // Apple and Google: itemN.X-ABDATE with itemN.X-ABLabel:_$!<Anniversary>!$_, or a label the
  // user typed ("Wedding"); the first label of a group counts.
  std::unordered_map<std::string, std::string> groupLabels;
  for (const ContentLine& line : card)
    if (line.name == "X-ABLABEL" && !line.group.empty()) groupLabels.emplace(line.group, labelText(line));
  const auto labelOf = [&groupLabels](const ContentLine& line) {
    const auto found = line.group.empty() ? groupLabels.end() : groupLabels.find(line.group);
    return found == groupLabels.end() ? std::string() : found->second;
  };

  for (const ContentLine& line : card) {
    if (line.name == "FN" && formattedName.empty()) {
      formattedName = asOneLine(unescaped(decodedValue(line)));
    } else if (line.name == "N" && structuredName.empty()) {
      structuredName = nameFromStructured(decodedValue(line));
    } else if (line.name == "ORG" && organisation.empty()) {
      organisation = asOneLine(components(decodedValue(line)).front());
    } else if (line.name == "BDAY" && !birthday) {
      birthday = dateOf(line, ContactDateKind::Birthday);
    } else if (line.name == "X-ABDATE") {
      const std::string label = labelOf(line);
      if (containsIgnoringCase(label, "anniversary")) {
        if (!anniversary) anniversary = dateOf(line, ContactDateKind::Anniversary);
      } else if (!trimmed(label).empty()) {  // a date without a label says nothing of what it is
        labelled.push_back(dateOf(line, ContactDateKind::Other));
        labelled.back().label = label;
      }
    } else if (!anniversary && isAnniversaryProperty(line.name)) {
      anniversary = dateOf(line, ContactDateKind::Anniversary);
    }
  }

  ++book.contacts;
  if (!birthday && !anniversary && labelled.empty()) {
    ++book.contactsWithoutDate;
    return;
  }
  const std::string name =
      !formattedName.empty() ? formattedName : !structuredName.empty() ? structuredName : organisation;
  for (std::optional<ContactDate>* date : {&birthday, &anniversary}) {
    if (!*date) continue;
    (*date)->name = name;
    book.dates.push_back(std::move(**date));
  }
  for (ContactDate& date : labelled) {
    date.name = name;
    book.dates.push_back(std::move(date));
  }
}

bool isCardBoundary(const ContentLine& line, std::string_view name) {
  return line.name == name && line.group.empty() && sameIgnoringCase(trimmed(line.value), "VCARD");
}

}  // namespace

FileResult<AddressBook> readVCards(std::string_view bytes, const KeepGoing& keepGoing) {
  if (bytes.find('\0') != std::string_view::npos) return because("not a text file");
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);

  AddressBook book;
  std::vector<ContentLine> card;
  int depth = 0;  // version 2.1 may nest an AGENT's card inside a card: it is skipped
  int cardsBegun = 0;
  int openCard = 0;
  const std::optional<std::vector<std::string>> lines = logicalLines(bytes, keepGoing);
  if (!lines) return because(kStopped);
  for (std::size_t index = 0; index < lines->size(); ++index) {
    if (keepGoing && index % kLinesBetweenProgress == 0 &&
        !keepGoing(0.5 + static_cast<double>(index) / static_cast<double>(lines->size()) / 2))
      return because(kStopped);
    std::optional<ContentLine> line = parseContentLine((*lines)[index]);
    if (!line) continue;
    if (isCardBoundary(*line, "BEGIN")) {
      ++cardsBegun;
      if (depth++ == 0) openCard = cardsBegun;
    } else if (isCardBoundary(*line, "END")) {
      if (depth == 0) continue;  // an END without its BEGIN ends nothing
      if (--depth == 0) {
        takeCard(card, book);
        card.clear();
      }
    } else if (depth == 1) {
      card.push_back(std::move(*line));
    }
  }
  if (depth > 0) return because("card " + std::to_string(openCard) + " has no END:VCARD");
  if (cardsBegun == 0) return because("no vCard in the file");
  return book;
}

FileResult<AddressBook> readVCardFile(const std::filesystem::path& path, const KeepGoing& keepGoing) {
  const FileResult<std::string> bytes = readFileBytes(path);
  if (!bytes) return bytes.failure();
  return readVCards(*bytes, keepGoing);
}

}  // namespace dayvane
